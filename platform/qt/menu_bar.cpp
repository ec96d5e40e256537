/*
 * Builds a Qt menu bar from a Menu tree by a recursive walk. Separators, commands and popups are
 * added in order, either to the bar or to the QMenu made for each popup. Every command's QAction
 * is collected by id.
 */
#include "platform/qt/menu_bar.h"

#include <QMenu>

namespace halvern::platform {

namespace {

// Adds one entry to a QMenu or a QMenuBar, which share these calls.
template <typename Target>
void addItem(Target& target, const MenuItem& item, std::map<int, QAction*>& actions) {
    switch (item.kind) {
    case MenuItem::Kind::Separator: target.addSeparator(); break;
    case MenuItem::Kind::Command: {
        QAction* action = target.addAction(QString::fromStdString(item.text));
        // The id is stored on the action and also used as its map key. If an id repeats, the map
        // keeps the later action.
        action->setData(item.id);
        actions[item.id] = action;
        break;
    }
    case MenuItem::Kind::Popup: {
        QMenu* popup = target.addMenu(QString::fromStdString(item.text));
        // Children go into the popup's own QMenu and share the same action map.
        for (const MenuItem& child : item.children) addItem(*popup, child, actions);
        break;
    }
    }
}

} // namespace

std::map<int, QAction*> buildMenuBar(QMenuBar& bar, const Menu& menu) {
    std::map<int, QAction*> actions;
    for (const MenuItem& item : menu.items) addItem(bar, item, actions);
    return actions;
}

} // namespace halvern::platform
