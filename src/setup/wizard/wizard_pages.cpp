/*
 * Builds the wizard's pages as plain Qt widgets and hands back pointers to the controls that other
 * code has to read or drive. Each page builder first gets a frame, with either the banner or a
 * heading band, then fills its body from top to bottom and its button row from left to right. A
 * page's number comes from the order in which the frames join the stack, and the same number
 * indexes the button arrays. No signals are connected here, so the pages have no navigation until
 * the caller adds it. The widgets belong to their Qt parents, and the returned structure owns
 * nothing.
 */
#include "setup/wizard/wizard_pages.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "dialogs/artwork_theme.h"
#include "dialogs/elided_label.h"
#include "setup/wizard/wizard_artwork.h"

namespace setup {

namespace {

// A page: its content above a rule and its row of buttons.
struct PageParts {
    // Parent of the page's widgets; the stack owns it.
    QWidget* page = nullptr;
    // Takes the content and the page's spare height; widgets appear in the order they are added.
    QVBoxLayout* body = nullptr;
    // Null until AddButtonRow has run, so no button can be made before that.
    QHBoxLayout* buttons = nullptr;
};

// A plain frame one pixel high, coloured by its style sheet instead of a frame shape, so it takes
// the theme's edge colour.
QWidget* Rule(QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setFixedHeight(1);
    rule->setStyleSheet(
        QStringLiteral("background: %1;").arg(QColor(dialogs::theme::kPlateEdge).name()));
    return rule;
}

// Needs `parts.page` to be set and the body to be in `outer` already, since the rule and the
// buttons are appended below whatever is there.
void AddButtonRow(PageParts& parts, QVBoxLayout* outer) {
    outer->addWidget(Rule(parts.page));
    parts.buttons = new QHBoxLayout;
    parts.buttons->setContentsMargins(16, 12, 16, 12);
    parts.buttons->setSpacing(8);
    // The leading stretch takes the spare width and pushes the buttons added later to the right.
    parts.buttons->addStretch(1);
    outer->addLayout(parts.buttons);
}

// The banner and the body share a horizontal row, and the button row runs below both over the full
// width. The body alone has a stretch factor, so a wider window widens the text area and not the
// banner.
PageParts BannerPage(QStackedWidget* stack) {
    PageParts parts;
    parts.page = new QWidget(stack);
    auto* outer = new QVBoxLayout(parts.page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    top->addWidget(new WizardBanner(parts.page));
    parts.body = new QVBoxLayout;
    parts.body->setContentsMargins(28, 26, 28, 16);
    parts.body->setSpacing(14);
    top->addLayout(parts.body, 1);
    outer->addLayout(top, 1);
    AddButtonRow(parts, outer);
    // Adding the page appends it to the stack, which fixes its index; each frame function must
    // therefore run once per page and in page order.
    stack->addWidget(parts.page);
    return parts;
}

// Same contract as BannerPage, but the heading band lies above the body and keeps its own height
// while the body stretches.
PageParts HeadingPage(QStackedWidget* stack, const QString& heading, const QString& subheading) {
    PageParts parts;
    parts.page = new QWidget(stack);
    auto* outer = new QVBoxLayout(parts.page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new HeadingBand(heading, subheading, parts.page));
    parts.body = new QVBoxLayout;
    parts.body->setContentsMargins(40, 18, 40, 14);
    parts.body->setSpacing(10);
    outer->addLayout(parts.body, 1);
    AddButtonRow(parts, outer);
    stack->addWidget(parts.page);
    return parts;
}

// Appends to the right end of the row, so the order of calls is the order on screen. The object
// name is not unique in the stack: several pages have a "Next" or a "Cancel", and a search by name
// has to start from one page.
QPushButton* Button(PageParts& parts, const QString& text, const char* name) {
    auto* button = new QPushButton(text, parts.page);
    button->setObjectName(QLatin1String(name));
    button->setMinimumWidth(92);
    parts.buttons->addWidget(button);
    return button;
}

// Back, the way forward and Cancel, with a gap before Cancel as wizards have it.
void StandardButtons(WizardControls& c, PageParts& parts, int index, const QString& forward) {
    // The first page has nothing before it, so `back[0]` stays null.
    if (index > 0) c.back[index] = Button(parts, QStringLiteral("< Back"), "Back");
    QPushButton* onward = Button(parts, forward, "Next");
    // On the ready page the forward button starts the installation. It is stored in `install`
    // under its own object name, and `next[kReadyPage]` stays null, so code that walks `next` must
    // allow for that.
    if (index == kReadyPage) {
        onward->setObjectName(QStringLiteral("Install"));
        c.install = onward;
    } else {
        c.next[index] = onward;
    }
    // Makes Enter go forward rather than back or cancel when the page sits in a dialog.
    onward->setDefault(true);
    parts.buttons->addSpacing(10);
    c.cancel[index] = Button(parts, QStringLiteral("Cancel"), "Cancel");
}

QLabel* Text(PageParts& parts, const QString& text) {
    auto* label = new QLabel(text, parts.page);
    parts.body->addWidget(label);
    return label;
}

// The size is scaled from the label's own font, so the title follows the application's font: 10
// points become 14.5.
QLabel* Title(PageParts& parts, const QString& text) {
    QLabel* label = Text(parts, text);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.45);
    label->setFont(font);
    return label;
}

// Returns the pointer with its own type, so a control can be created, named and stored in its
// typed field in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

void BuildWelcome(QStackedWidget* stack, WizardControls& c) {
    PageParts parts = BannerPage(stack);
    Title(parts, QStringLiteral("Welcome to the Tessalon\nSetup Wizard"));
    parts.body->addSpacing(8);
    Text(parts, QStringLiteral("This will install Tessalon 4.0 on your computer."));
    Text(parts, QStringLiteral("Click Next to continue,or Cancel to exit Setup."));
    parts.body->addStretch(1);
    StandardButtons(c, parts, kWelcomePage, QStringLiteral("Next >"));
}

void BuildLicence(QStackedWidget* stack, WizardControls& c, const QString& licence) {
    PageParts parts =
        HeadingPage(stack, QStringLiteral("License Agreement"),
                    QStringLiteral("Please read the following important information before "
                                   "continuing."));
    // The agreement is set as plain text, so any markup in it would show literally.
    c.licence = Named(new QPlainTextEdit(licence, parts.page), "Memo1");
    c.licence->setReadOnly(true);
    parts.body->addWidget(c.licence, 1);
    c.accept = Named(new QRadioButton(QStringLiteral("I accept the agreement"), parts.page),
                     "RadioButton1");
    c.decline = Named(new QRadioButton(QStringLiteral("I do not accept the agreement"), parts.page),
                      "RadioButton2");
    // Radio buttons with the same parent exclude each other, so accepting clears this one.
    // Starting on "do not accept" agrees with the disabled Next button below.
    c.decline->setChecked(true);
    parts.body->addWidget(c.accept);
    parts.body->addWidget(c.decline);
    StandardButtons(c, parts, kLicencePage, QStringLiteral("Next >"));
    // Must follow StandardButtons, which fills this entry; before that it is null. Nothing here
    // enables the button again, so the caller has to do so on acceptance.
    c.next[kLicencePage]->setEnabled(false);
}

void BuildDestination(QStackedWidget* stack, WizardControls& c, const QString& destination) {
    PageParts parts = HeadingPage(stack, QStringLiteral("Select Destination Location"),
                                  QStringLiteral("Where should Tessalon be install?"));
    Text(parts, QStringLiteral("Setup will install Tessalon into the following folder."));
    parts.body->addSpacing(6);
    Text(parts, QStringLiteral("To continue,click Next,If you would like to select a different "
                               "folder,click Browse."));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    c.destination = Named(new QLineEdit(destination, parts.page), "Edit1");
    row->addWidget(c.destination, 1);
    // Made directly and not through Button, which would put it in the row at the bottom instead of
    // beside the path.
    c.browse = Named(new QPushButton(QStringLiteral("Browse..."), parts.page), "Browse");
    c.browse->setMinimumWidth(92);
    row->addWidget(c.browse);
    parts.body->addLayout(row);
    parts.body->addStretch(1);
    // Holds only the caption at first; the field is handed out so that the caller can set the
    // text.
    c.freeSpace = Named(Text(parts, QStringLiteral("Space available:")), "Label36");
    Text(parts, QStringLiteral("The program requires at least 21 MB of disk space."));
    StandardButtons(c, parts, kDestinationPage, QStringLiteral("Next >"));
}

void BuildMenuFolder(QStackedWidget* stack, WizardControls& c) {
    PageParts parts =
        HeadingPage(stack, QStringLiteral("Choose Start Menu Folder"),
                    QStringLiteral("Choose a Start Menu folder for the Tessalon shortcuts."));
    c.menuName = Named(new QLineEdit(QStringLiteral("Tessalon"), parts.page), "Edit2");
    parts.body->addWidget(c.menuName);
    // The list starts empty and takes the page's spare height; filling it is left to the caller.
    c.menuFolders = Named(new QListWidget(parts.page), "ListBox3");
    parts.body->addWidget(c.menuFolders, 1);
    c.noShortcuts =
        Named(new QCheckBox(QStringLiteral("Do not create shortcuts"), parts.page), "CheckBox4");
    parts.body->addWidget(c.noShortcuts);
    StandardButtons(c, parts, kMenuFolderPage, QStringLiteral("Next >"));
}

void BuildTasks(QStackedWidget* stack, WizardControls& c) {
    PageParts parts = HeadingPage(stack, QStringLiteral("Select Additional Tasks"),
                                  QStringLiteral("which additional tasks should be performed?"));
    Text(parts, QStringLiteral("Additional icons:"));
    c.desktopIcon =
        Named(new QCheckBox(QStringLiteral("Create a desktop icon"), parts.page), "CheckBox1");
    c.desktopIcon->setChecked(true);
    c.quickLaunchIcon =
        Named(new QCheckBox(QStringLiteral("Create a Quick Launch icon"), parts.page), "CheckBox2");
    // An explicit hide lasts when the page itself is shown. The box still exists and stays
    // unchecked, so `quickLaunchIcon` can be read without a null check.
    c.quickLaunchIcon->hide();
    // A check box has no indent of its own, so each sits in a row that begins with an 18-pixel
    // gap, under the "Additional icons:" caption.
    for (QCheckBox* box : {c.desktopIcon, c.quickLaunchIcon}) {
        auto* row = new QHBoxLayout;
        row->addSpacing(18);
        row->addWidget(box);
        parts.body->addLayout(row);
    }
    parts.body->addStretch(1);
    StandardButtons(c, parts, kTasksPage, QStringLiteral("Next >"));
}

// The summary sits in a sunken panel, a caption with its value indented below.
void BuildReady(QStackedWidget* stack, WizardControls& c) {
    PageParts parts =
        HeadingPage(stack, QStringLiteral("Ready to install"),
                    QStringLiteral("Setup now ready to begin installing Tessalon on your "
                                   "computer."));
    auto* panel = new QFrame(parts.page);
    panel->setObjectName(QStringLiteral("Summary"));
    panel->setFrameShape(QFrame::StyledPanel);
    // Both lines are needed for the panel's fill: the role picks the palette's Base colour, and
    // auto fill makes the frame paint it.
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);
    auto* summary = new QVBoxLayout(panel);
    summary->setContentsMargins(14, 12, 14, 12);
    summary->setSpacing(4);
    // Moves a parentless label into the panel and appends it to the summary. It returns a QLabel
    // pointer even for an ElidedLabel, which suits the fields that keep it. Indents of 0, 18 and
    // 36 mark the three levels.
    auto line = [&](QLabel* label, int indent) {
        label->setParent(panel);
        label->setIndent(indent);
        summary->addWidget(label);
        return label;
    };
    line(new QLabel(QStringLiteral("Destination location:")), 0);
    // The value labels start empty, since the choices are not known when the pages are built; the
    // caller fills them before this page is shown.
    c.readyDestination = Named(line(new dialogs::ElidedLabel, 18), "Label20");
    summary->addSpacing(8);
    line(new QLabel(QStringLiteral("Start Menu folder:")), 0);
    c.readyMenuName = Named(line(new dialogs::ElidedLabel, 18), "Label22");
    summary->addSpacing(8);
    line(new QLabel(QStringLiteral("Additional tasks:")), 0);
    line(new QLabel(QStringLiteral("Additional icons:")), 18);
    // Kept apart from the fixed captions because this line depends on a choice made on the tasks
    // page.
    c.readyDesktopIcon =
        Named(line(new QLabel(QStringLiteral("Create a desktop icon")), 36), "Label25");
    summary->addStretch(1);
    parts.body->addWidget(panel, 1);
    StandardButtons(c, parts, kReadyPage, QStringLiteral("Install"));
}

void BuildInstalling(QStackedWidget* stack, WizardControls& c) {
    PageParts parts =
        HeadingPage(stack, QStringLiteral("Installing"),
                    QStringLiteral("Please wait while Setup installs Tessalon on your Computer."));
    Text(parts, QStringLiteral("Extracting files..."));
    // Elided because an installed file's path can be longer than the page is wide.
    c.installingPath = Named(new dialogs::ElidedLabel(parts.page), "Label30");
    parts.body->addWidget(c.installingPath);
    c.progress = Named(new QProgressBar(parts.page), "ProgressBar1");
    c.progress->setTextVisible(false);
    c.progress->setFixedHeight(20);
    parts.body->addWidget(c.progress);
    parts.body->addStretch(1);
    // Only Cancel is offered during the installation, so StandardButtons is not used and `back`
    // and `next` stay null for this page.
    c.cancel[kInstallingPage] = Button(parts, QStringLiteral("Cancel"), "Cancel");
}

void BuildFinish(QStackedWidget* stack, WizardControls& c) {
    PageParts parts = BannerPage(stack);
    Title(parts, QStringLiteral("Completing the Tessalon \nSetup Wizard."));
    parts.body->addSpacing(8);
    Text(parts, QStringLiteral("Setup has finished installing Tessalon on your \ncomputer.The "
                               "application may be launched by selecting the\ninstalled icon."));
    Text(parts, QStringLiteral("Click Finish to exit Setup"));
    parts.body->addSpacing(6);
    c.launch = Named(new QCheckBox(QStringLiteral("Launch Tessalon"), parts.page), "CheckBox3");
    c.launch->setChecked(true);
    parts.body->addWidget(c.launch);
    parts.body->addStretch(1);
    // This page has one button, kept in `finish`; its entries in `back`, `next` and `cancel` stay
    // null.
    c.finish = Button(parts, QStringLiteral("Finish"), "Finish");
    c.finish->setDefault(true);
}

}  // namespace

// The calls must keep the order of WizardPage. If BuildTasks ran before BuildMenuFolder, its page
// would get index 3 while its buttons were still stored under 4. The first page added becomes the
// current one, so the wizard opens on the welcome page. The returned pointers are valid only while
// the page stack lives.
WizardControls BuildWizardPages(QWidget* parent, const QString& licence,
                                const QString& destination) {
    WizardControls c;
    c.pages = new QStackedWidget(parent);
    c.pages->setObjectName(QStringLiteral("PageControl1"));
    BuildWelcome(c.pages, c);
    BuildLicence(c.pages, c, licence);
    BuildDestination(c.pages, c, destination);
    BuildMenuFolder(c.pages, c);
    BuildTasks(c.pages, c);
    BuildReady(c.pages, c);
    BuildInstalling(c.pages, c);
    BuildFinish(c.pages, c);
    return c;
}

}  // namespace setup
