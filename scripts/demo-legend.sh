#!/usr/bin/env bash
# Reads what scripts/demo.scenario makes the console print (NAME.ATTRIBUTE=VALUE lines and the
# log pane's "log: " lines) and writes each as the operator sees it: under the caption beside
# the control in the main window, with the control's name after it for scenario writers.
set -euo pipefail
declare -A caption=(
    [StatusBar1.0.text]="status bar, first panel (the base station)"
    [StatusBar1.1.text]="status bar, second panel (serial number, firmware version)"
    [StatusBar1.2.text]="status bar, third panel (supply voltages of base and subscriber)"
    [StatusBar1.3.text]="status bar, fourth panel (video telemetry, the tick's duration)"
    [EditSTATE.text]="state line under the log pane"
    [Edit6.text]="Телеметрія, Потік АНТ1/АНТ2 (packets received)"
    [Edit4.text]="Телеметрія, Потік АНТ3 (packets sent)"
    [Edit5.text]="Телеметрія, Рівень сигналу, База"
    [Edit7.text]="Телеметрія, Рівень сигналу, Абонент"
    [Edit8.text]="Телеметрія, Температура, База"
    [Edit9.text]="Телеметрія, Температура, Абонент"
    [SBStatusBase.picture]="the base station's indicator button (LedGreen: connected)"
    [SB_Video_Status.picture]="Відеолінія, its indicator (LedGreen: the transmitter is on)"
)
log_started=0
while IFS= read -r line; do
    if [[ $line == log:* ]]; then
        if ((!log_started)); then
            echo "The log pane (requests and replies, oldest first):"
            log_started=1
        fi
        echo "    ${line#log: }"
        continue
    fi
    key=${line%%=*}
    if [[ $line == *=* && -n ${caption[$key]:-} ]]; then
        echo "${caption[$key]} [${key%.*}]: ${line#*=}"
    else
        echo "$line"
    fi
done
