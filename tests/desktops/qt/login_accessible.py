"""The login window over AT-SPI, as a screen reader meets it (run by x_login_accessible.sh).

Usage: login_accessible.py PATH_TO_VOR

It starts a fresh vor for each way of logging in with the keyboard alone (Enter in either
edit, on either check box, on the button; a wrong password, which brings the failure box).
On the first it also prints and checks the window's tree (names, roles, relations), walks
the Tab order with real keys, types the account with real keys while it records every event
on the accessibility bus, reads the password edit through its text interface, and hears the
status line tell of the login. Each check that fails is named; the script exits 1 if any
did.
"""

import json
import os
import subprocess
import sys
import time
import urllib.request

import pyatspi
from gi.repository import GLib

CAPTION = "翔羚vor登陆"
NUMBER_LABEL = "用户号码"
PASSWORD_LABEL = "用户密码"
SAVE_NUMBER = "保存号码"
AUTO_LOGIN = "自动登陆"
LOGIN = "登陆"
LOGGED_IN = "登陆成功，请稍候..."
USER = "10001"
PASSWORD = "demo-pass"
# A web engine starting on a loaded machine takes its time.
LIMIT = 90

vor = sys.argv[1]
work = os.environ["VOR_WORK"]
port = os.environ["VOR_SERVICE_PORT"]
failures = []
events = None


class Stop(Exception):
    """A condition that the rest of the run needs never came."""


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"FAILED: {what}", flush=True)
    return condition


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def wait(what, condition, limit=LIMIT):
    """The condition's first true value, waiting up to limit seconds with the bus served."""
    end = time.monotonic() + limit
    while True:
        try:
            value = condition()
        except Exception:  # an object that went away while it was read
            value = None
        if value:
            return value
        if time.monotonic() > end:
            raise Stop(f"no {what} within {limit} s")
        pump(0.1)


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True, text=True).stdout


def role(accessible):
    return accessible.getRoleName()


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def related(accessible, relation):
    for relation_set in accessible.getRelationSet():
        if relation_set.getRelationType() == relation:
            return [relation_set.getTarget(i) for i in range(relation_set.getNTargets())]
    return []


def children(accessible):
    return [child for child in accessible if child is not None]


def descendants(accessible, depth):
    for child in children(accessible):
        yield child
        if depth > 1:
            yield from descendants(child, depth - 1)


def describe(accessible):
    states = accessible.getState()
    marks = [name for name, state in (("showing", pyatspi.STATE_SHOWING), ("focusable", pyatspi.STATE_FOCUSABLE),
                                      ("focused", pyatspi.STATE_FOCUSED), ("enabled", pyatspi.STATE_ENABLED))
             if states.contains(state)]
    relations = []
    for relation, label in ((pyatspi.RELATION_LABELLED_BY, "labelled-by"), (pyatspi.RELATION_LABEL_FOR, "label-for")):
        relations += [f"{label} {target.name!r}" for target in related(accessible, relation)]
    return f"{role(accessible)} {accessible.name!r} [{' '.join(marks)}]" + (f" {'; '.join(relations)}" if relations else "")


def dump(accessible, depth=0, limit=4):
    print("  " * depth + describe(accessible), flush=True)
    if depth < limit:
        for child in children(accessible)[:12]:
            dump(child, depth + 1, limit)


def login_window():
    for application in pyatspi.Registry.getDesktop(0):
        if application is None:
            continue
        for window in children(application):
            if window.name == CAPTION:
                return window
    return None


def one(window, wanted_role, name):
    found = [a for a in descendants(window, 3) if role(a) == wanted_role and a.name == name]
    return found[0] if len(found) == 1 else None


def in_page(accessible):
    """Whether the accessible is a page view, its page, or something inside the page."""
    if any(role(child) == "document web" for child in children(accessible)):
        return True
    for _ in range(30):
        accessible = accessible.parent
        if accessible is None:
            return False
        if role(accessible) == "document web":
            return True
    return False


class Events:
    """Every event on the accessibility bus, and where the focus is, as a screen reader
    follows it."""

    TYPES = ("object", "window", "focus")

    def __init__(self):
        self.recorded = []
        self.focus = None
        pyatspi.Registry.registerEventListener(self.record, *self.TYPES)

    def record(self, event):
        self.recorded.append((event.type, event.source, event.any_data))
        if event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
            self.focus = event.source

    def texts(self, start=0):
        """(type, source, text) for each recorded event that carried a text."""
        return [(kind, source, data) for kind, source, data in self.recorded[start:] if isinstance(data, str) and data]


def service_logins():
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/admin/log") as reply:
        lines = reply.read().decode().splitlines()
    return sum(1 for line in lines if json.loads(line).get("path", "").endswith("/client_login"))


class Vor:
    def __init__(self, name):
        self.config = os.path.join(work, f"config.{name}")
        self.log = open(os.path.join(work, f"vor.{name}.log"), "w")
        self.process = subprocess.Popen([vor], stdout=self.log, stderr=subprocess.STDOUT,
                                        env={**os.environ, "XDG_CONFIG_HOME": self.config})
        self.window = wait("login window on the accessibility bus", login_window)
        self.x_window = wait("login window on the X server",
                             lambda: xdotool("search", "--onlyvisible", "--name", CAPTION).split()[0])

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=LIMIT)
        self.log.close()

    def control(self, wanted_role, name):
        return wait(f"{wanted_role} {name!r}", lambda: one(self.window, wanted_role, name))

    def activate(self):
        xdotool("windowactivate", "--sync", self.x_window)
        return wait("focus in the login window", lambda: events.focus)

    def key(self, *keys):
        xdotool("key", "--clearmodifiers", "--delay", "50", *keys)

    def tab_to(self, target, backwards=False):
        for _ in range(12):
            if events.focus == target:
                return
            before = events.focus
            self.key("shift+Tab" if backwards else "Tab")
            wait("focus to move on Tab", lambda: events.focus not in (None, before), limit=20)
        raise Stop(f"Tab never reached {describe(target)}")

    def type(self, target, text):
        self.tab_to(target)
        xdotool("type", "--delay", "80", text)
        wait(f"{len(text)} characters in {target.name!r}", lambda: target.queryText().characterCount == len(text))


def check_tree(window):
    check(role(window) == "frame", f"the window is a frame (it is a {role(window)})")
    check(window.name == CAPTION, f"the window is named by its caption (it is {window.name!r})")
    for child in children(window):
        check(showing(child), f"nothing hidden in the tree: {describe(child)}")
        focusable = child.getState().contains(pyatspi.STATE_FOCUSABLE)
        check(not focusable or child.name or children(child), f"nothing unnamed to focus: {describe(child)}")
    for label, edit_role in ((NUMBER_LABEL, "text"), (PASSWORD_LABEL, "password text")):
        edits = [a for a in descendants(window, 2) if role(a) == edit_role]
        if not check(len(edits) == 1, f"one {edit_role} edit"):
            continue
        edit = edits[0]
        check(edit.name == label, f"the {edit_role} edit is named {label!r} (it is {edit.name!r})")
        labels = related(edit, pyatspi.RELATION_LABELLED_BY)
        check([a.name for a in labels] == [label], f"the {edit_role} edit is labelled by {label!r}")
        check(all(related(a, pyatspi.RELATION_LABEL_FOR) == [edit] for a in labels),
              f"{label!r} is the label for the {edit_role} edit")
    check([role(a) for a in children(window) if role(a) == "status bar"] == ["status bar"], "one status line")
    pages = [a for a in descendants(window, 2) if role(a) == "document web"]
    check(len(pages) == 1, f"only the advertisement's page is in the tree: {len(pages)} pages")


def walk_tab_order(session):
    """What Tab visits from the login button round to it again: each stop's role and name,
    and whether it is a page or in one."""
    button = session.control("push button", LOGIN)
    session.tab_to(button)
    visited = []
    for _ in range(30):
        before = events.focus
        session.key("Tab")
        now = wait("focus to move on Tab", lambda: (f := events.focus) not in (None, before) and f, limit=20)
        if now == button:
            return visited
        visited.append((f"{role(now)} {now.name!r}", role(now) == "document web" or in_page(now)))
    return visited


def check_password_stays_private(session):
    number = session.control("text", NUMBER_LABEL)
    password = session.control("password text", PASSWORD_LABEL)
    start = len(events.recorded)
    session.type(number, USER)
    typed_number = events.texts(start)
    # The recorder hears an edit's typing: the number's digits come as its text changes.
    check(any(kind.startswith("object:text-changed:insert") and source == number and data in USER
              for kind, source, data in typed_number), "the number's typing reaches the bus")
    start = len(events.recorded)
    session.type(password, PASSWORD)
    # Every event of the typing was sent before the focus moved on.
    save = session.control("check box", SAVE_NUMBER)
    session.tab_to(save)
    typed = events.texts(start)
    leaks = [(kind, data) for kind, _, data in typed if set(data) & set(PASSWORD)]
    check(not leaks, f"no event carries the password's characters: {leaks[:10]}")
    inserts = [data for kind, source, data in typed if kind.startswith("object:text-changed:insert") and source == password]
    check(len("".join(inserts)) == len(PASSWORD), f"each typed character is told, masked: {inserts}")
    text = password.queryText()
    count = text.characterCount
    reads = [text.getText(0, -1)]
    for offset in range(count):
        reads.append(chr(text.getCharacterAtOffset(offset)) if text.getCharacterAtOffset(offset) > 0 else "")
        for boundary in (pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_LINE_START):
            reads += [text.getTextAtOffset(offset, boundary)[0], text.getTextBeforeOffset(offset, boundary)[0],
                      text.getTextAfterOffset(offset, boundary)[0]]
    reads += [password.name, password.description]
    read_leaks = [read for read in reads if set(read) & set(PASSWORD)]
    check(not read_leaks, f"the password's text interface gives no character away: {read_leaks[:10]}")


# Where Enter is pressed to log in, whether Space ticks the box first, and the password.
CASES = (
    ("password text", PASSWORD_LABEL, False, PASSWORD),
    ("text", NUMBER_LABEL, False, PASSWORD),
    ("check box", SAVE_NUMBER, True, PASSWORD),
    ("check box", AUTO_LOGIN, False, PASSWORD),
    ("push button", LOGIN, False, PASSWORD),
    ("password text", PASSWORD_LABEL, False, "wrong-pass"),
)
FAILED_LOGIN = "登陆失败"


def failure_box():
    """The box that says the login failed, as an alert that carries its text."""
    for application in pyatspi.Registry.getDesktop(0):
        for window in children(application) if application is not None else ():
            texts = [window.name, window.description] + [a.name for a in descendants(window, 3)]
            if role(window) == "alert" and any(FAILED_LOGIN in text for text in texts):
                return window
    return None


def press_enter(session, target_role, target_name, space):
    target = session.control(target_role, target_name)
    session.tab_to(target, backwards=True)
    if space:
        session.key("space")
        wait("the box ticked", lambda: target.getState().contains(pyatspi.STATE_CHECKED), limit=20)
    button = session.control("push button", LOGIN)
    # The button comes on once the version check's reply has been read.
    wait("login button enabled", lambda: button.getState().contains(pyatspi.STATE_ENABLED))
    logins = service_logins()
    session.key("Return")
    wait(f"login from {target_role} {target_name!r}", lambda: service_logins() > logins)


def main():
    global events
    events = Events()
    for index, (target_role, target_name, space, password) in enumerate(CASES):
        print(f"-- Enter on {target_role} {target_name!r} with the password {password!r}", flush=True)
        session = Vor(str(index))
        try:
            session.activate()
            if index == 0:
                # The advertisement's page comes in its own time; the tree is read with it.
                wait("advertisement", lambda: [a for a in descendants(session.window, 2) if role(a) == "document web"])
                dump(session.window)
                check_tree(session.window)
                order = walk_tab_order(session)
                print(f"Tab order after the button: {order}", flush=True)
                check(all(not stop.endswith("''") for stop, _ in order), "every Tab stop has a name")
                # The advertisement's page, shown last, may have stops of its own.
                check([stop for stop, _ in order[:4]] == [f"text {NUMBER_LABEL!r}", f"password text {PASSWORD_LABEL!r}",
                                                          f"check box {SAVE_NUMBER!r}", f"check box {AUTO_LOGIN!r}"]
                      and all(in_page for _, in_page in order[4:]),
                      "Tab visits the edits and the boxes after the button, then only the advertisement")
                check_password_stays_private(session)
            else:
                session.type(session.control("text", NUMBER_LABEL), USER)
                session.type(session.control("password text", PASSWORD_LABEL), password)
            start = len(events.recorded)
            press_enter(session, target_role, target_name, space)
            if password != PASSWORD:
                wait("the failure box", failure_box)
                continue
            wait("web client", lambda: xdotool("getwindowname", session.x_window).strip().endswith("vor"))
            told = events.texts(start)
            if index == 0:
                status = [kind for kind, source, data in told if data == LOGGED_IN and role(source) == "status bar"]
                check(status, f"the status line tells {LOGGED_IN!r} as a status: "
                              f"{[(kind, role(source), data) for kind, source, data in told if data == LOGGED_IN]}")
        except Stop as stop:
            check(False, f"{target_role} {target_name!r}: {stop}")
        finally:
            session.stop()
    if failures:
        print(f"{len(failures)} checks failed", file=sys.stderr)
        sys.exit(1)
    print("login_accessible: the login window reads, walks and logs in by keyboard as it should")


main()
