#pragma once

#include <QAction>
#include <QPointer>
#include <QToolButton>

// One on/off switch as the window shows it: a checkable menu item, a
// toggle button, or both. Either may be absent (or already destroyed);
// setting the state then touches only what is there.
struct Toggle
{
    QPointer<QAction> item;
    QPointer<QToolButton> button;

    // Shows `on` as the item's check mark and the button's on-state. Does
    // not run the command behind them.
    void show(bool on) const
    {
        if (item)
            item->setChecked(on);
        if (button)
            button->setChecked(on);
    }
};
