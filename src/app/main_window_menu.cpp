// The main window's menu bar and the minimise-to-tray button in its corner.
#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QToolButton>

#include "app/main_artwork.h"
#include "app/main_tray.h"
#include "app/main_window.h"
#include "app/preview_panel.h"
#include "app/template_controller.h"
#include "app/web_pages.h"
#include "platform/shell.h"
#include "settings/options_model.h"

// Makes a menu item and files it in m_items under its object name, which the shortcut loop in
// BuildMenu looks up later. A second item under the same name would take over the entry.
QAction* TForm1::AddItem(QMenu* menu, const char* name, const QString& caption,
                         std::function<void()> handler) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    // An empty handler leaves the item without an action of its own; the returned pointer lets the
    // caller add data or a check mark.
    if (handler) connect(item, &QAction::triggered, this, std::move(handler));
    m_items[item->objectName()] = item;
    return item;
}

// Builds the menus in the order they stand in the bar. Handlers look at the job list and the
// template controller when clicked, not now, so neither has to be ready while the menu is built.
void TForm1::BuildMenu() {
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("bsSkinMainMenuBar1"));
    m_menuBar->setGeometry(0, 0, width(), 22);

    QMenu* file = m_menuBar->addMenu(QStringLiteral("&File"));
    AddItem(file, "Close1", QStringLiteral("Add Files"), [this] { AddFiles(); });
    AddItem(file, "AddFolder1", QStringLiteral("Add Folder"), [this] { AddFolder(); });
    AddItem(file, "FileInformation1", QStringLiteral("File Information"), [this] {
        // An index of -1 means that no job is selected; the item then does nothing.
        if (Jobs().SelectedJob() != -1) ShowCentredModal("FileInformation1");
    });
    AddItem(file, "StartWatermarking1", QStringLiteral("Start Watermarking"),
            [this] { RunBatch(); });
    AddItem(file, "OpenWatermark1", QStringLiteral("Open Watermark..."),
            [this] { OpenTemplate(QString()); });
    AddItem(file, "SaveWatermarkAs1", QStringLiteral("Save Watermark As..."), [this] {
        if (m_templates) m_templates->SaveAs(this);
    });
    QMenu* recent = file->addMenu(QStringLiteral("Recent Watermarks"));
    recent->setObjectName(QStringLiteral("RecentWatermarksMenu"));
    recent->menuAction()->setObjectName(QStringLiteral("RecentWatermarks1"));
    // A submenu does not come from AddItem, so its action is named and filed by hand to be found
    // like the others.
    m_items[QStringLiteral("RecentWatermarks1")] = recent->menuAction();
    // Filled as it opens, so it shows what the last open or save left in Setup.ini.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { BuildRecentMenu(recent); });
    file->addSeparator();
    AddItem(file, "Close2", QStringLiteral("Close"), [this] { close(); });

    QMenu* edit = m_menuBar->addMenu(QStringLiteral("&Edit"));
    AddItem(edit, "Remove1", QStringLiteral("Remove"), [this] { RemoveSelectedJob(); });
    AddItem(edit, "Clear1", QStringLiteral("Clear"), [this] { ClearJobs(); });
    // The three Add items differ in the number handed to OpenEditor: 0 for text, 1 for an image, 2
    // for a shape.
    AddItem(edit, "AddText1", QStringLiteral("Add Text"), [this] { OpenEditor(0); });
    AddItem(edit, "AddImage1", QStringLiteral("Add Image"), [this] { OpenEditor(1); });
    AddItem(edit, "AddShape1", QStringLiteral("Add Shape"), [this] { OpenEditor(2); });

    QMenu* view = m_menuBar->addMenu(QStringLiteral("&View"));
    AddItem(view, "Log1", QStringLiteral("Log"), [this] { ShowLog(); });

    QMenu* tools = m_menuBar->addMenu(QStringLiteral("&Tools"));
    AddItem(tools, "Option1", QStringLiteral("Option"), [this] { ShowCentredModal("Option1"); });
    BuildAfterDoneMenu(tools);

    QMenu* help = m_menuBar->addMenu(QStringLiteral("&Help"));
    AddItem(help, "HelpContent1", QStringLiteral("Help Content"),
            [this] { m_services.shell.OpenUrl(web_pages::ProductPage()); });
    AddItem(help, "Support1", QStringLiteral("Support"),
            [this] { m_services.shell.OpenUrl(web_pages::SupportPage()); });
    AddItem(help, "ProductPage1", QStringLiteral("Product Info"),
            [this] { m_services.shell.OpenUrl(web_pages::ProductPage()); });
    // The tag tells the update check that the user asked for it.
    AddItem(help, "CheckforUpgrades1", QStringLiteral("Check Update"), [this] {
        // The callback is tested at the click, so it may be set after the menu was built; while it
        // is empty the item does nothing.
        if (manualUpdateCheck) manualUpdateCheck();
    })->setData(99);
    AddItem(help, "About1", QStringLiteral("About"), [this] { ShowCentredModal("About1"); });

    // The keys of the desktop's conventions; the captions stay as they are.
    const std::pair<const char*, QKeySequence> keys[] = {
        {"Close1", QKeySequence::Open},
        {"OpenWatermark1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
        {"SaveWatermarkAs1", QKeySequence::Save},
        {"StartWatermarking1", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"Remove1", QKeySequence::Delete},
        {"Log1", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"Close2", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"HelpContent1", QKeySequence::HelpContents},
    };
    // Each name in the table has to be in m_items by now, so this loop stays below the AddItem
    // calls. Renaming an item means renaming it in the table too.
    for (const auto& [name, key] : keys) m_items.at(QLatin1String(name))->setShortcut(key);

    BuildTrayButton();
}

// Both the menu item and the recent entries come through here. The first passes an empty path,
// which leads to Open; an entry passes its own path, which leads to OpenFile.
void TForm1::OpenTemplate(const QString& path) {
    // Nothing is opened without a template controller or once the window is closing.
    if (!m_templates || m_closing) return;
    // The preview's threads draw the layers that opening replaces.
    emit StopPlayerRequested();
    if (path.isEmpty())
        m_templates->Open(this);
    else
        m_templates->OpenFile(this, path);
    // The still is asked for after the template call returns, whatever came of it, so the preview
    // shows the layers as they are now.
    m_previewPanel->ShowStill();
}

void TForm1::BuildRecentMenu(QMenu* recent) {
    // Deletes the entries of the last opening, which would otherwise pile up each time the menu is
    // shown.
    recent->clear();
    const QStringList paths = m_templates ? m_templates->Recent() : QStringList();
    for (int i = 0; i < paths.size(); ++i) {
        // A copy for the handler below, which runs after this list of paths is gone.
        const QString path = paths.at(i);
        // "&1 name.json": the number picks the entry from the keyboard.
        // A '&' of the name is shown, not taken for the shortcut.
        const QString name =
            QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The number is filled in first and the name last, so a file name that holds "%1" is not
        // taken for a place to fill. The first path gets "&1", the third "&3".
        QAction* item = recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        connect(item, &QAction::triggered, this, [this, path] { OpenTemplate(path); });
        item->setObjectName(QStringLiteral("RecentWatermark%1").arg(i + 1));
        item->setData(path);
        item->setToolTip(path);
    }
    // A disabled line stands in for the entries, so the menu does not open empty.
    if (paths.isEmpty()) recent->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

void TForm1::BuildTrayButton() {
    auto* toTray = new QToolButton(m_menuBar);
    toTray->setObjectName(QStringLiteral("TrayButton"));
    toTray->setToolTip(QStringLiteral("Minimise to tray"));
    toTray->setIcon(QIcon(QPixmap::fromImage(main_artwork::ToTrayGlyph(16))));
    toTray->setAutoRaise(true);
    // A mouse-only control: the keyboard's focus and Space belong to the job list and player.
    toTray->setFocusPolicy(Qt::NoFocus);
    m_menuBar->setCornerWidget(toTray, Qt::TopRightCorner);
    m_mainTray = new MainTray(*this, QSystemTrayIcon::isSystemTrayAvailable());
    connect(toTray, &QToolButton::clicked, m_mainTray, &MainTray::MinimiseToTray);
}

// The position in the table is the value kept in the options: "No Actions" is 0 and "Shut Down" is
// 5. Changing the order would give stored choices another meaning.
void TForm1::BuildAfterDoneMenu(QMenu* tools) {
    QMenu* afterDone = tools->addMenu(QStringLiteral("After Done"));
    afterDone->menuAction()->setObjectName(QStringLiteral("AfterDone1"));
    m_items[QStringLiteral("AfterDone1")] = afterDone->menuAction();
    m_afterDoneGroup = new QActionGroup(this);
    const std::pair<const char*, const char*> choices[] = {
        {"NoActions1", "No Actions"},
        {"Exit1", "Exit"},
        {"OpenDestinationFolder1", "Open Destination Folder"},
        {"ExitandOpenDestinationFolder1", "Exit and Open Destination Folder"},
        {"RestartComputer1", "Restart Computer"},
        {"ShutDown1", "Shut Down"},
    };
    // The bound has to match the number of rows in the table above.
    for (int action = 0; action < 6; ++action) {
        QAction* item =
            AddItem(afterDone, choices[action].first, QLatin1String(choices[action].second),
                    [this, action] { m_services.options.SetAfterDone(action); });
        item->setCheckable(true);
        item->setData(action);
        // An action group is exclusive by default: ticking one choice clears the tick of the one
        // before.
        m_afterDoneGroup->addAction(item);
    }
    auto showChoice = [this](int action) {
        const auto items = m_afterDoneGroup->actions();
        // A value outside 0 to 5 leaves the ticks as they are. Setting a tick does not emit
        // triggered, so showing a choice does not write it back to the options.
        if (action >= 0 && action < items.size()) items.at(action)->setChecked(true);
    };
    // Called once for the stored choice, then again on every change the options report, wherever
    // it was made.
    showChoice(m_services.options.AfterDone());
    connect(&m_services.options, &settings::OptionsModel::AfterDoneChanged, this, showChoice);
}
