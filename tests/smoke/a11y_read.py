#!/usr/bin/env python3
"""Starts the client and reads it through the accessibility bus, as a screen reader would.

    a11y_read.py CLIENT WORKDIR

Listens on a free local port with a fixed greeting, starts the client with a settings file that
names that port, finds the client's application on the bus, checks the names of its edits, lists
and panes, presses the connect button, reads the greeting from the output pane and the players
of the who list cell by cell. Every wait is bounded; a failure says what was missing and exits 1. The client's output goes to
WORKDIR/client.log.
"""
import os
import socket
import struct
import subprocess
import sys
import threading
import time

import pyatspi

GREETING = "Welcome to the accessibility smoke server"
# The answer to the client's "who" after login: two players, read back cell by cell.
WHO = ("27  Info       Name       Idle   Rank |  Info       Name       Idle   Rank\r\n"
       "27     --   -- zed        15s     NR  |  S  --   -- alice       2s     5k   \r\n"
       "27                 ********   2 Players 0 Total Games ********\r\n"
       "1 5\r\n")
EDITS = ["ログイン名", "パスワード", "コマンド", "発言", "サーチ"]
LISTS = ["対局一覧", "入場者リスト", "会話欄"]
PANES = ["サーバー出力", "情報欄", "相手："]


def fail(message):
    print("a11y_smoke: " + message, file=sys.stderr)
    sys.exit(1)


def serve(sockets):
    """Greets every connection and keeps it open until the client goes."""
    def greet(conn):
        try:
            conn.sendall((GREETING + "\r\nLogin: ").encode("ascii"))
            answered = False
            while conn.recv(4096):
                if not answered:
                    conn.sendall(WHO.encode("ascii"))
                    answered = True
        except OSError:
            pass

    def accept(listener):
        while True:
            try:
                conn, _ = listener.accept()
            except OSError:
                return
            threading.Thread(target=greet, args=(conn,), daemon=True).start()

    for s in sockets:
        threading.Thread(target=accept, args=(s,), daemon=True).start()


def listen():
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind(("127.0.0.1", 0))
    s.listen(4)
    return s


def settings_file(path, port):
    """A complete settings file, as the client writes it, naming 127.0.0.1:PORT."""
    def string(text):
        assert len(text) < 0xFF
        return b"\xff\xfe\xff" + bytes([len(text)]) + text.encode("utf-16-le")

    face = "IPAGothic".encode("utf-16-le").ljust(64, b"\0")
    font = struct.pack("<5i8B", -11, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0) + face
    data = struct.pack("<I", 2) + string("") + string("") + string("127.0.0.1")
    data += struct.pack("<3i", port, 1, 0) + font * 5
    data += struct.pack("<10i", 1, 12, 0, 1, 0, 0, 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(data)


def wait_for(what, probe, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree may change under us; ask again
            found = None
        if found:
            return found
        time.sleep(0.25)
    fail("timed out after %d s waiting for %s" % (seconds, what))


def find_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def collect(app):
    """Every object under the application, depth first."""
    out = []
    stack = [app]
    while stack:
        node = stack.pop()
        out.append(node)
        stack.extend(c for c in node if c is not None)
    return out


def by_name(nodes, name, roles):
    for node in nodes:
        if node.name == name and node.getRole() in roles:
            return node
    return None


def main():
    if len(sys.argv) != 3:
        fail("usage: a11y_read.py CLIENT WORKDIR")
    binary, work = sys.argv[1], sys.argv[2]
    listener = listen()
    serve([listener])
    settings = os.path.join(work, "a11y_smoke.dat")
    settings_file(settings, listener.getsockname()[1])
    with open(os.path.join(work, "client.log"), "wb") as log:
        client = subprocess.Popen([binary, settings], cwd=work, stdout=log, stderr=subprocess.STDOUT)
    try:
        read(client)
    finally:
        client.terminate()
        try:
            client.wait(10)
        except subprocess.TimeoutExpired:
            client.kill()


def read(client):
    def app():
        if client.poll() is not None:
            fail("the client ended with status %d before it was read" % client.returncode)
        return find_app(client.pid)

    app = wait_for("the client on the accessibility bus", app, 60)
    text_roles = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT)
    list_roles = (pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST)
    button = (pyatspi.ROLE_PUSH_BUTTON,)
    nodes = wait_for("the client's controls",
                     lambda: (lambda n: n if by_name(n, "接続", button) else None)(collect(app)), 30)
    missing = [n for n in EDITS + PANES if not by_name(nodes, n, text_roles)]
    missing += [n for n in LISTS if not by_name(nodes, n, list_roles)]
    if missing:
        fail("no control named: " + ", ".join(missing))
    output = by_name(nodes, "サーバー出力", text_roles)
    states = output.getState()
    if not states.contains(pyatspi.STATE_MULTI_LINE) or states.contains(pyatspi.STATE_EDITABLE):
        fail("the output pane is not presented as read-only multi-line text")

    by_name(nodes, "接続", button).queryAction().doAction(0)

    def output_text():
        t = output.queryText()
        text = t.getText(0, t.characterCount)
        return text if GREETING in text else None

    text = wait_for("the server's greeting in the output pane", output_text, 30)

    who = by_name(nodes, "入場者リスト", list_roles).queryTable()

    def who_cells():
        cells = {who.getAccessibleAt(r, 0).name for r in range(who.nRows)}
        return cells if {"zed", "alice"} <= cells else None

    wait_for("the players in the who list's cells", who_cells, 30)
    print("a11y_smoke: output pane reads %r; who list cells read; %d controls found by name"
          % (text.splitlines()[0], len(EDITS + LISTS + PANES)))


if __name__ == "__main__":
    main()
