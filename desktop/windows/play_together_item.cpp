/*
 * Inserts a Play Together action and a separator ahead of the main window's File menu items, and
 * runs the given callback when the action is triggered.
 */
#include "desktop/windows/play_together_item.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "desktop/windows/form_window.h"

namespace tt {

void addPlayTogetherItem(FormWindow& main, std::function<void()> chosen) {
    QMenu* file = main.menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"));
    if (!file) return;
    auto* item = new QAction(QStringLiteral("&Play Together…"), file);
    item->setObjectName(QStringLiteral("mnuPlayTogether"));
    // value(0) yields nullptr for an empty menu, and inserting before nullptr appends instead.
    QAction* first = file->actions().value(0);
    file->insertAction(first, item);
    file->insertSeparator(first);
    QObject::connect(item, &QAction::triggered, file, [chosen = std::move(chosen)] { chosen(); });
}

}  // namespace tt
