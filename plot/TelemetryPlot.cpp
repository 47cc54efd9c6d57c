#include "plot/TelemetryPlot.h"

#include "ui/LogPane.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace plot {

namespace {

struct ChartDesign {
    const char* title;
    Series base;
    Series subscriber;
    const char* baseName;
    const char* subscriberName;
    std::optional<std::pair<double, double>> fixed;
};

// Levels run from the weakest figure the console shows (-125 dBm) up; qualities are percent.
const ChartDesign kDesigns[TelemetryPlot::kCharts] = {
    {"Рівень сигналу, dBm", Series::BaseLevel, Series::SubscriberLevel, "База", "Абонент",
     std::pair{-130.0, -20.0}},
    {"Потік, %", Series::ReceivedQuality, Series::TransmittedQuality, "АНТ1/АНТ2", "АНТ3",
     std::pair{0.0, 100.0}},
    {"Напруга живлення, V", Series::BaseVoltage, Series::SubscriberVoltage, "База", "Абонент",
     std::nullopt},
    {"Температура, °C", Series::BaseTemperature, Series::SubscriberTemperature, "База", "Абонент",
     std::nullopt},
};

QList<QPointF> ToPoints(const std::deque<Point>& points) {
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points)
        list.append(QPointF(static_cast<double>(p.timeMs), p.value));
    return list;
}

} // namespace

TelemetryPlot::TelemetryPlot(const TelemetryHistory& history, QWidget* parent)
    : QWidget(parent, Qt::Window), history_(history) {
    setObjectName(QStringLiteral("TelemetryPlot"));
    setWindowTitle(QStringLiteral("Графік телеметрії"));
    resize(720, 860);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->setSpacing(2);
    const QColor lostColour = ui::LogColourValue(orv::LogColour::Red);
    for (int i = 0; i < kCharts; ++i) {
        const ChartDesign& design = kDesigns[i];
        Chart& c = charts_[i];
        c.fixed = design.fixed;
        c.chart = new QChart;
        c.chart->setTitle(QString::fromUtf8(design.title));
        c.chart->setMargins(QMargins(2, 2, 2, 2));
        c.chart->legend()->setAlignment(Qt::AlignRight);
        c.time = new QDateTimeAxis;
        c.time->setFormat(QStringLiteral("hh:mm"));
        c.time->setTickCount(11); // a line a minute
        c.values = new QValueAxis;
        c.chart->addAxis(c.time, Qt::AlignBottom);
        c.chart->addAxis(c.values, Qt::AlignLeft);
        const char* names[2] = {design.baseName, design.subscriberName};
        for (int s = 0; s < 2; ++s) {
            c.lines[s] = new QLineSeries;
            c.lines[s]->setName(QString::fromUtf8(names[s]));
            c.chart->addSeries(c.lines[s]);
            c.lines[s]->attachAxis(c.time);
            c.lines[s]->attachAxis(c.values);
        }
        c.lost = new QScatterSeries;
        c.lost->setName(QStringLiteral("Втрачено"));
        c.lost->setColor(lostColour);
        c.lost->setBorderColor(lostColour);
        c.lost->setMarkerSize(6);
        c.chart->addSeries(c.lost);
        c.lost->attachAxis(c.time);
        c.lost->attachAxis(c.values);
        c.view = new QChartView(c.chart, this);
        c.view->setObjectName(QStringLiteral("Chart%1").arg(i + 1));
        c.view->setMinimumHeight(160);
        rows->addWidget(c.view);
    }
}

void TelemetryPlot::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
}

void TelemetryPlot::Refresh() {
    if (!isVisible())
        return;
    for (int i = 0; i < kCharts; ++i)
        Draw(charts_[i], i);
}

void TelemetryPlot::Draw(Chart& c, int index) {
    const ChartDesign& design = kDesigns[index];
    const qint64 end =
        history_.LatestMs() > 0 ? history_.LatestMs() : QDateTime::currentMSecsSinceEpoch();
    c.time->setRange(QDateTime::fromMSecsSinceEpoch(end - TelemetryHistory::kSpanMs),
                     QDateTime::fromMSecsSinceEpoch(end));

    const std::deque<Point>* both[2] = {&history_.Points(design.base),
                                        &history_.Points(design.subscriber)};
    double low = 0;
    double high = 1;
    if (c.fixed) {
        std::tie(low, high) = *c.fixed;
    } else {
        bool any = false;
        for (const std::deque<Point>* points : both) {
            for (const Point& p : *points) {
                low = any ? std::min(low, p.value) : p.value;
                high = any ? std::max(high, p.value) : p.value;
                any = true;
            }
        }
        // Whole units around the figures, never a flat range.
        low = std::floor(low) - 1;
        high = std::ceil(high) + 1;
    }
    c.values->setRange(low, high);
    for (int s = 0; s < 2; ++s)
        c.lines[s]->replace(ToPoints(*both[s]));
    QList<QPointF> lost;
    lost.reserve(static_cast<qsizetype>(history_.LostTicks().size()));
    for (qint64 t : history_.LostTicks())
        lost.append(QPointF(static_cast<double>(t), low));
    c.lost->replace(lost);
}

QList<QPointF> TelemetryPlot::Shown(Series series) const {
    for (const Chart& c : charts_) {
        for (int s = 0; s < 2; ++s) {
            const ChartDesign& design = kDesigns[&c - charts_.data()];
            if ((s == 0 ? design.base : design.subscriber) == series)
                return c.lines[s]->points();
        }
    }
    return {};
}

QList<QPointF> TelemetryPlot::LostShown(int chart) const {
    return charts_.at(chart).lost->points();
}

QColor TelemetryPlot::LostColour(int chart) const {
    return charts_.at(chart).lost->color();
}

std::pair<double, double> TelemetryPlot::ValueRange(int chart) const {
    const QValueAxis* axis = charts_.at(chart).values;
    return {axis->min(), axis->max()};
}

std::pair<qint64, qint64> TelemetryPlot::TimeRange() const {
    const QDateTimeAxis* axis = charts_.front().time;
    return {axis->min().toMSecsSinceEpoch(), axis->max().toMSecsSinceEpoch()};
}

} // namespace plot
