/*
 * Shows the preferences and writes each change as it is made. The constructor builds the three
 * pages from the settings file, so they show the file as it was at that moment. A choice on the
 * first page goes through its slot to choose(), and a move between the layer lists goes through
 * moveLayer(); both call notWritten() when the file can't be written. The numbers in ListIndex,
 * the handler table and PreferenceLists must stay in the same order, since they are matched by
 * position alone.
 */
#include "tabdialog.h"

#include "preferencelists.h"
#include "prompts.h"
#include "settingseditor.h"
#include "vectorlayerlists.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <tuple>
#include <utility>

namespace {

// Positions in PreferenceLists: kMouseWheel is 3, so its choice is written through the fourth
// list. Inserting a list means changing this enum and kHandlers together.
enum ListIndex { kStyle, kLatLonStyle, kAirspaceLineStyle, kMouseWheel, kDrawingStyle };

} // namespace

// The dialog keeps references to `prompts` and `runner`, so both must outlive it. The settings
// path is copied, and it is set before the body runs because the page builders read it.
TabDialog::TabDialog(Prompts &prompts, Runner &runner, const QString &settingsFile,
                     std::function<void()> vectorLayersChanged, QWidget *parent, const QString &name,
                     bool modal)
    : QDialog(parent)
    , m_prompts(prompts)
    , m_runner(runner)
    , m_settingsFile(settingsFile)
    , m_vectorLayersChanged(std::move(vectorLayersChanged))
    , m_tabs(new QTabWidget(this))
{
    setObjectName(name.isEmpty() ? QStringLiteral("TabDialog") : name);
    setModal(modal);
    setSizeGripEnabled(true);
    // Each builder returns a page without a parent; addTab hands it to the tab widget, which then
    // deletes it with the dialog.
    m_tabs->addTab(buildGeneral(), tr("General"));
    m_tabs->addTab(buildConfiguration(), tr("Configuration"));
    m_tabs->addTab(buildVectorData(), tr("Vector Data"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

QWidget *TabDialog::buildGeneral()
{
    using Handler = void (TabDialog::*)(int);
    // One slot per list, in the order of PreferenceLists. The loop below runs to the size of that
    // list and indexes this table without a check, so it needs at least as many entries here.
    static constexpr Handler kHandlers[] = {
        &TabDialog::cbStyle_activated, &TabDialog::cbLatLonStyle_activated,
        &TabDialog::cbAirspaceLineStyle_activated, &TabDialog::cbMouseWheel_activated,
        &TabDialog::cbDrawingStyle_activated};

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(5, 5, 5, 5);
    // Each label beside its list, so the five fit the dialog's 300 pixels.
    auto *pairs = new QGridLayout;
    pairs->setColumnStretch(1, 1);
    layout->addLayout(pairs);
    const auto &lists = PreferenceLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const PreferenceList &list = lists[i];
        auto *label = new QLabel(list.label, page);
        auto *combo = new QComboBox(page);
        combo->setObjectName(list.objectName);
        combo->setEditable(false);
        combo->addItems(list.items);
        // Shows the stored choice without writing it back: `activated` is emitted when the user
        // picks an item, not when the index is set from code.
        combo->setCurrentIndex(PreferenceIndex(list, m_settingsFile));
        // The buddy lets a shortcut key in the label's text, if there is one, move the focus to
        // this list.
        label->setBuddy(combo);
        connect(combo, &QComboBox::activated, this, kHandlers[i]);
        pairs->addWidget(label, int(i), 0);
        pairs->addWidget(combo, int(i), 1);
    }
    layout->addStretch();
    return page;
}

QWidget *TabDialog::buildConfiguration()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(5, 5, 5, 5);

    auto *scripts = new QGroupBox(tr("Scripts/Permissions"), page);
    auto *scriptsLayout = new QVBoxLayout(scripts);
    auto *startup = new QPushButton(tr("Startup script"), scripts);
    startup->setObjectName(QStringLiteral("but3"));
    scriptsLayout->addWidget(startup);
    for (int i = 0; i < 2; ++i)
        scriptsLayout->addWidget(new QPushButton(tr("Empty"), scripts));
    connect(startup, &QPushButton::clicked, this, &TabDialog::but3_clicked);

    auto *owner = new QGroupBox(tr("Owner"), page);
    auto *ownerLayout = new QGridLayout(owner);
    ownerLayout->addWidget(new QLabel(tr("Owner"), owner), 0, 0);
    // Read once while the page is built, so an edit made through the startup button shows up only
    // in a dialog built later.
    auto *name = new QLabel(OwnerName(m_settingsFile), owner);
    name->setObjectName(QStringLiteral("ownerName"));
    name->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ownerLayout->addWidget(name, 0, 1);

    layout->addWidget(scripts);
    layout->addWidget(owner);
    layout->addStretch();
    return page;
}

QWidget *TabDialog::buildVectorData()
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);

    // A snapshot of the file. If the file is edited while the dialog is open, the entries can stop
    // matching their sections, which is why switching a layer can report NoSuchLayer.
    const VectorLayerLists lists = LoadVectorLayerLists(m_settingsFile);
    // Builds one captioned list and returns its layout with the list widget. The widgets belong to
    // `page` from the start; the layout has no parent until addLayout takes it further down.
    const auto column = [page](const QString &caption, const QString &objectName, const QStringList &entries) {
        auto *box = new QVBoxLayout;
        auto *list = new QListWidget(page);
        list->setObjectName(objectName);
        list->addItems(entries);
        box->addWidget(new QLabel(caption, page));
        box->addWidget(list);
        return std::make_pair(box, list);
    };
    QVBoxLayout *left = nullptr;
    QVBoxLayout *right = nullptr;
    // The list widgets are kept as members because moveLayer needs them after this function has
    // returned. The layouts are needed only until they are placed.
    std::tie(left, m_available) = column(tr("Available:"), QStringLiteral("available"), lists.available);
    std::tie(right, m_selected) = column(tr("Selected:"), QStringLiteral("selected"), lists.selected);

    auto *middle = new QVBoxLayout;
    auto *on = new QPushButton(QStringLiteral(">"), page);
    auto *off = new QPushButton(QStringLiteral("<"), page);
    on->setObjectName(QStringLiteral("but2"));
    off->setObjectName(QStringLiteral("but1"));
    for (QPushButton *button : {on, off}) {
        button->setMaximumWidth(30);
        middle->addWidget(button);
    }
    middle->addStretch();
    connect(on, &QPushButton::clicked, this, &TabDialog::but2_clicked);
    connect(off, &QPushButton::clicked, this, &TabDialog::but1_clicked);

    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addLayout(right);
    return page;
}

void TabDialog::choose(int list, int index)
{
    // `list` must be a ListIndex value; it is used as a position without a range check.
    if (!WritePreference(PreferenceLists()[std::size_t(list)], index, m_settingsFile))
        notWritten();
}

void TabDialog::notWritten()
{
    m_prompts.message(Prompts::Kind::Warning, this, QStringLiteral("Velmora"),
                      tr("%1 could not be written: the change is not kept.").arg(m_settingsFile), {tr("OK")});
}

void TabDialog::cbStyle_activated(int index)
{
    choose(kStyle, index);
    m_prompts.message(Prompts::Kind::Information, this, QStringLiteral("Velmora"),
                      tr("Style will become active next \n time the application is started"), {tr("OK")});
}

void TabDialog::cbMouseWheel_activated(int index) { choose(kMouseWheel, index); }
void TabDialog::cbLatLonStyle_activated(int index) { choose(kLatLonStyle, index); }
void TabDialog::cbAirspaceLineStyle_activated(int index) { choose(kAirspaceLineStyle, index); }
void TabDialog::cbDrawingStyle_activated(int index) { choose(kDrawingStyle, index); }

void TabDialog::but3_clicked()
{
    std::printf("TabDialog::but3_clicked\n");
    std::fflush(stdout);
    OpenSettingsInEditor(m_runner, m_settingsFile);
}

void TabDialog::but2_clicked()
{
    moveLayer(m_available, m_selected, true);
}

void TabDialog::but1_clicked()
{
    moveLayer(m_selected, m_available, false);
}

void TabDialog::moveLayer(QListWidget *from, QListWidget *to, bool on)
{
    QListWidgetItem *item = from->currentItem();
    if (!item)
        return;
    // Copied out before the item is deleted, since the text is still needed for the other list and
    // for the settings file.
    const QString entry = item->text();
    std::printf("%s\n", entry.toLatin1().constData());
    std::fflush(stdout);
    to->addItem(entry);
    // An entry whose layer is no longer the one shown still moves; its
    // list is right again the next time the dialog opens.
    if (SetVectorLayerActive(m_settingsFile, entry, on) == LayerSwitch::NotWritten)
        notWritten();
    // takeItem removes the item from the list and leaves its ownership to the caller, so it has to
    // be deleted here. Nothing below may use `item`.
    delete from->takeItem(from->row(item));
    // Sorting by text restores the order in which the lists were loaded; the two-digit numbers
    // make text order match number order, "03" coming before "27".
    from->sortItems();
    to->sortItems();
    // Comes after the write, so a reload started here reads the new Active value. Calling an empty
    // std::function would throw, hence the test.
    if (m_vectorLayersChanged)
        m_vectorLayersChanged();
}
