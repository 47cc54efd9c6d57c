#!/usr/bin/env python3
"""A device stand-in on a pseudo-terminal: publishes the slave end as LINK (a symlink), echoes
every byte written to it, and closes its master end (the device vanishes) when it receives
"!hangup". Prints "ready" once the link exists."""
import os
import sys
import tty

link = sys.argv[1]
master, slave = os.openpty()
tty.setraw(slave)
if os.path.lexists(link):
    os.unlink(link)
os.symlink(os.ttyname(slave), link)
print("ready", flush=True)
received = b""
while True:
    try:
        chunk = os.read(master, 4096)
    except OSError:
        break
    if not chunk:
        break
    received = (received + chunk)[-16:]
    if received.endswith(b"!hangup"):
        os.close(master)
        break
    os.write(master, chunk)
# Keep the slave end open so that the port reads as hung up, not as missing.
sys.stdin.read()
