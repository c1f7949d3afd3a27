#!/usr/bin/python3
"""Reads every window of the running program over the accessibility bus
(at-spi), as a screen reader does, and fails on any focusable control that a
screen reader could not name, and on controls of one window that it would
name alike.

Run by accessibility.sh, which starts the bus, the program on a copy of the
demo home, and this script with the program's process id:

    accessibility.py PID

The windows are opened as a user would, with the program's own shortcut keys
typed into them (xdotool); the views and pages within a window are changed
through the bus's own actions, as a screen reader's user would.

What a screen reader speaks for a control: its accessible name, else the
name of a label that labels it (at-spi's "labelled by" relation, which a
label's buddy makes). On Linux Qt publishes a combo box's current entry as
its name, so a combo box is named only through a label. A group box's title
labels everything in it, and Qt names a control without a label of its own
after that title; screen readers drop a label that is an ancestor of the
control, so a control named only by its group counts as unnamed.
"""
import os
import subprocess
import sys
import time

import pyatspi

# Roles of the items within a list, table, tab bar or menu: each is named by
# its own text, and they are reached through their container, which is checked.
ITEM_ROLES = {
    "list item", "table cell", "table column header", "table row header", "menu item", "check menu item",
    "radio menu item", "tear off menu item", "page tab", "tree item",
}


def states(acc):
    try:
        return acc.getState()
    except Exception:
        return None


def showing(acc):
    s = states(acc)
    return s is not None and s.contains(pyatspi.STATE_SHOWING)


def labels_of(acc, ancestors):
    """The names of the labels that label `acc`, other than its ancestors."""
    names = []
    for relation in acc.getRelationSet():
        if relation.getRelationType() != pyatspi.RELATION_LABELLED_BY:
            continue
        for i in range(relation.getNTargets()):
            target = relation.getTarget(i)
            if target is None or any(target == a for a in ancestors):
                continue
            if target.name.strip():
                names.append(target.name.strip())
    return names


def spoken_name(acc, role, ancestors):
    """What a screen reader says a control is, or "" for nothing."""
    labels = labels_of(acc, ancestors)
    if role == "combo box":
        return labels[0] if labels else ""
    name = acc.name.strip()
    if name and not labels and any(a.getRoleName() == "panel" and a.name.strip() == name for a in ancestors):
        return ""  # only its group's title
    return name or (labels[0] if labels else "")


def audit(window):
    """(focusable controls, [unnamed], [alike]) of a window's showing controls."""
    controls = []
    unnamed = []

    def walk(acc, ancestors, path):
        if acc is None or not showing(acc):
            return
        role = acc.getRoleName()
        if role in ITEM_ROLES:
            return
        here = path + [f"{role} '{acc.name}'"]
        s = states(acc)
        if s.contains(pyatspi.STATE_FOCUSABLE):
            spoken = spoken_name(acc, role, ancestors)
            controls.append((role, spoken))
            if not spoken:
                unnamed.append(" > ".join(here[1:]))
        if role == "combo box":
            return  # its list is its entries
        for i in range(acc.childCount):
            walk(acc.getChildAtIndex(i), ancestors + [acc], here)

    walk(window, [], [])
    seen = {}
    for role, spoken in controls:
        if spoken:
            seen[(role, spoken)] = seen.get((role, spoken), 0) + 1
    alike = [f"{n} controls speak as {role} '{spoken}'" for (role, spoken), n in seen.items() if n > 1]
    return len(controls), unnamed, alike


def wait_for(what, find, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        try:
            found = find()
        except Exception:
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit(f"accessibility: timed out waiting for {what}")


class Program:
    def __init__(self, pid):
        self.pid = pid
        self.results = []
        self.facts = []
        self.failures = []

    def app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.pid:
                    return app
            except Exception:
                pass
        return None

    def window(self, title):
        """The program's showing window of that title."""
        def find():
            app = self.app()
            for i in range(app.childCount if app else 0):
                w = app.getChildAtIndex(i)
                if w is not None and w.name == title and showing(w):
                    return w
            return None
        return wait_for(f"the window '{title}'", find)

    def gone(self, title):
        def find():
            app = self.app()
            for i in range(app.childCount):
                w = app.getChildAtIndex(i)
                if w is not None and w.name == title and showing(w):
                    return None
            return True
        wait_for(f"the window '{title}' to close", find)

    def keys(self, title, *keys):
        """Types keys into the X window of that title, as a user would."""
        self.window(title)
        wid = wait_for(f"the X window '{title}'", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], capture_output=True,
            text=True).stdout.split())
        subprocess.run(["xdotool", "windowactivate", "--sync", wid[-1]], capture_output=True)
        subprocess.run(["xdotool", "windowfocus", "--sync", wid[-1], "key", "--delay", "60", *keys], check=True)

    def check(self, what, window):
        # Let the window settle (a page shown, a list filled) before reading it.
        time.sleep(0.3)
        count, unnamed, alike = audit(window)
        self.results.append((what, count, unnamed, alike))


def find(acc, role, name=None):
    """The first showing descendant of that role (and name)."""
    if acc is None:
        return None
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None or not showing(child):
            continue
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
        below = find(child, role, name)
        if below:
            return below
    return None


def find_any(acc, role, name):
    """The first descendant of that role and name, shown or not (menu entries)."""
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRoleName() == role and child.name == name:
            return child
        below = find_any(child, role, name)
        if below:
            return below
    return None


def act(acc, what):
    """Does the control's first action (press, toggle, click) over the bus."""
    if acc is None:
        raise SystemExit(f"accessibility: no {what}")
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("Press", "press", "Toggle", "toggle", "click", "Click"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    action.doAction(0)


def main():
    program = Program(int(sys.argv[1]))
    main_title = "Run QLX"

    main_window = program.window(main_title)
    program.check("main window, team list", main_window)
    act(find_any(main_window, "menu item", "View .dat Stats"), "View .dat Stats entry")
    time.sleep(0.5)
    program.check("main window, statistics list", program.window(main_title))
    act(find_any(main_window, "menu item", "Recap View"), "Recap View entry")
    program.check("main window, recap view", program.window(main_title))
    act(find(program.window(main_title), "push button", "Calendar"), "Calendar button")
    time.sleep(0.5)
    program.check("main window, recap view with its calendar", program.window(main_title))
    act(find_any(main_window, "menu item", "Classic View"), "Classic View entry")

    program.keys(main_title, "ctrl+l")
    chart = program.window("League Chart")
    program.check("league chart, scatter", chart)
    # The keys step through the teams, and a screen reader hears each one.
    canvas = find(chart, "filler", "League chart")
    canvas.queryComponent().grabFocus()
    program.keys("League Chart", "Right")
    stepped = wait_for("the team stepped to", lambda: "(" in canvas.description and canvas.description)
    program.facts.append(f"league chart, the keys' first team: {stepped}")
    # The chart's teams as a table a screen reader walks.
    act(find(chart, "page tab", "Table"), "Table tab")
    table = wait_for("the chart's table", lambda: find(program.window("League Chart"), "table", "Teams on the chart"))
    cells = table.queryTable()
    heads = [cells.getColumnHeader(c).name for c in range(cells.nColumns)]
    program.facts.append(f"league chart, table: {cells.nRows} rows, columns {', '.join(heads)}")
    if cells.nRows < 1 or heads[:3] != ["Team", "League", "Division"]:
        program.failures.append(f"the chart's table: {cells.nRows} rows, columns {heads}")
    program.check("league chart, table", program.window("League Chart"))
    act(find(program.window("League Chart"), "page tab", "Chart"), "Chart tab")
    act(find(chart, "radio button", "Bars"), "Bars button")
    program.check("league chart, bars", program.window("League Chart"))
    act(find(chart, "radio button", "Scatter"), "Scatter button")
    program.keys("League Chart", "Escape")
    time.sleep(0.3)

    # The players list, batters then pitchers.
    program.keys(main_title, "ctrl+p")
    players = program.window("Players")
    wait_for("the players list's rows", lambda: find(program.window("Players"), "table").queryTable().nRows > 0)
    program.check("players list, batters", program.window("Players"))
    act(find(players, "radio button", "Pitchers"), "Pitchers button")
    program.check("players list, pitchers", program.window("Players"))
    program.keys("Players", "Escape")
    program.gone("Players")

    program.keys(main_title, "ctrl+d")
    program.check("directories window", program.window("Edit Directories"))
    program.keys("Edit Directories", "Escape")
    program.gone("Edit Directories")

    act(find_any(main_window, "menu item", "Contents"), "Contents entry")
    program.check("help window", program.window("Run QLX Help"))
    program.keys("Run QLX Help", "Escape")
    program.gone("Run QLX Help")

    # The schedule panel, then the wizard with schedule options (the type the
    # last Options command stored), then the same with team options.
    for panel, key, pages in (("schedule", "ctrl+F2", (1, 3, 4, 5, 6)), ("team", "ctrl+F1", (1, 2, 4, 5, 6))):
        program.keys(main_title, key)
        program.check(f"options dialog, {panel} options", program.window("Options"))
        program.keys("Options", "Escape")
        program.gone("Options")
        program.keys(main_title, "ctrl+F10")
        for page in pages:
            wizard = program.window("Options")
            program.check(f"options wizard, {panel} options, page {page}", wizard)
            if page != pages[-1]:
                act(find(wizard, "push button", "Next >>"), "Next >> button")
        program.keys("Options", "Escape")
        program.gone("Options")

    # A one-game team run of the demo engine; its window stays until closed.
    program.keys(main_title, "ctrl+r")
    engine = program.window("QLX Engine")
    wait_for("the demo engine to end", lambda: (
        (lambda b: b and states(b).contains(pyatspi.STATE_ENABLED))(find(engine, "push button", "Close"))))
    program.check("engine window", program.window("QLX Engine"))
    act(find(engine, "push button", "Close"), "Close button")

    for fact in program.facts:
        print(fact)
    for failure in program.failures:
        print(f"FAILED: {failure}")
    failed = bool(program.failures)
    print(f"{'window':50} {'focusable':>9} {'unnamed':>8} {'alike':>6}")
    for what, count, unnamed, alike in program.results:
        print(f"{what:50} {count:9} {len(unnamed):8} {len(alike):6}")
    for what, count, unnamed, alike in program.results:
        for path in unnamed:
            print(f"UNNAMED in {what}: {path}")
        for text in alike:
            print(f"ALIKE in {what}: {text}")
        failed = failed or unnamed or alike
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
