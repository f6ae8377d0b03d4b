/*
 * Runs the flight notification dialog: four tab pages of entry fields and the buttons that produce
 * the form picture or the details file. The build functions create the widgets and give the entry
 * fields object names; later access goes through findChild with these names, so a name must match
 * wherever it is used. Captions and choices are only collected while building, and languageChange
 * puts them on the widgets. Callers then pass in folders, remembered settings and the route
 * prefill, and the two slots read the entries back through values() for produceFormPicture or
 * writeDetailsFile.
 */
#include "uiflightnotificationdlg.h"

#include "detailsfile.h"
#include "formpicture.h"
#include "prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Every position is optional and blank until typed, so an untouched field still holds the ":";
// text() turns that into an empty value.
const char *const kTimeMask = "##:##; ";

// The NAV/COM boxes: object name suffix and text, four to a row.
const char *const kNavCom[][2] = {
    {"L", "L - ILS"}, {"D", "D - DME"}, {"O", "O - VOR"}, {"I", "I - INS"},
    {"F", "F - ADF"}, {"S", "S - VHF/ADF/ILS/VOR"}, {"N", "N - Nil"}, {"G", "G - GNSS"},
    {"H", "H - HF"}, {"J", "J - Datalink"}, {"R", "R - RNP"}, {"Z", "Z - Other"},
    {"W", "W - RVSM"}, {"V", "V - VHF"}, {"U", "U - UHF"}, {"T", "T - Tacan"},
};

// "sigPoint" and 3 give "sigPoint_3". The route page, the prefill and values() all build their
// names here, so k must mean the same row in each.
QByteArray rowName(const char *field, int k)
{
    return QByteArray(field) + '_' + QByteArray::number(k);
}

} // namespace

// Builds all pages and buttons before languageChange(), which looks up fields by name and uses
// them without a null check. Adding a page to the tabs places its widgets below the dialog, which
// is what lets findChild on the dialog reach them.
uiFlightNotificationDlg::uiFlightNotificationDlg(Prompts &prompts, QWidget *parent, const QString &name, bool modal,
                                                 Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_prompts(prompts)
{
    setObjectName(name.isEmpty() ? QStringLiteral("uiFlightNotificationDlg") : name);
    setModal(modal);
    setSizeGripEnabled(true);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    // The title stays empty here; languageChange() sets it by tab index, so the order of these
    // calls must match its list of titles.
    m_tabs->addTab(buildGeneral(), QString());
    m_tabs->addTab(buildRoute(), QString());
    m_tabs->addTab(buildOther(), QString());
    m_tabs->addTab(buildSupp(), QString());

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(checkBox(this, "cbAntiAlias", "Anti Alias"));
    buttons->addStretch(1);
    m_naips = new QPushButton(this);
    m_naips->setObjectName(QStringLiteral("btnNaips"));
    m_captions.emplace_back(m_naips, "NAIPS");
    auto *print = new QPushButton(this);
    print->setObjectName(QStringLiteral("btnPrint"));
    m_captions.emplace_back(print, "Produce");
    auto *dismiss = new QPushButton(this);
    dismiss->setObjectName(QStringLiteral("btnDismiss"));
    m_captions.emplace_back(dismiss, "Dismiss");
    for (QPushButton *b : {m_naips, print, dismiss}) {
        // QDialog would otherwise let one of these buttons react to Enter pressed in a line edit.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    languageChange();
    findChild<QCheckBox *>(QStringLiteral("cbAntiAlias"))->setChecked(true);
    // Stays off until setClientFolder() is given a folder.
    m_naips->setEnabled(false);
    connect(dismiss, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, &uiFlightNotificationDlg::printSlot);
    connect(m_naips, &QPushButton::clicked, this, &uiFlightNotificationDlg::naipsSlot);
    resize(QSize(631, 373).expandedTo(minimumSizeHint()));
}

// The widget keeps its own copy of the name, so a caller may pass a pointer into a temporary, as
// the route rows do with rowName().
QLineEdit *uiFlightNotificationDlg::lineEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Only records the field; the mask itself is set by languageChange().
QLineEdit *uiFlightNotificationDlg::timeEdit(QWidget *parent, const char *name)
{
    QLineEdit *edit = lineEdit(parent, name);
    m_timeEdits.push_back(edit);
    return edit;
}

// The choices are kept as pointers and read again by languageChange(), so they must be literals or
// otherwise outlive the dialog. The combo box has no items until then.
QComboBox *uiFlightNotificationDlg::comboBox(QWidget *parent, const char *name, std::vector<const char *> choices)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    m_choices.emplace_back(combo, std::move(choices));
    return combo;
}

QCheckBox *uiFlightNotificationDlg::checkBox(QWidget *parent, const char *name, const char *text)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    m_captions.emplace_back(box, text);
    return box;
}

// The label is created empty; its text is recorded and set by languageChange(), like the captions
// of check boxes, group boxes and buttons.
QLabel *uiFlightNotificationDlg::label(QWidget *parent, const char *text)
{
    auto *l = new QLabel(parent);
    m_captions.emplace_back(l, text);
    return l;
}

QGroupBox *uiFlightNotificationDlg::groupBox(QWidget *parent, const char *title)
{
    auto *group = new QGroupBox(parent);
    m_captions.emplace_back(group, title);
    return group;
}

// Places the label in `column` and the field to the right of it across `span` columns. The pages
// put labels in columns 0 and 2, so a span of 3 from column 0 takes the rest of the row. The grid
// must already belong to a widget, which becomes the label's parent.
void uiFlightNotificationDlg::addField(QGridLayout *grid, int row, int column, const char *text, QWidget *field,
                                       int span)
{
    QLabel *l = label(grid->parentWidget(), text);
    l->setBuddy(field);
    grid->addWidget(l, row, column);
    grid->addWidget(field, row, column + 1, 1, span);
}

QWidget *uiFlightNotificationDlg::buildGeneral()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("General"));
    auto *grid = new QGridLayout(page);
    // Row by row, left column then right column, so that Tab follows the rows.
    const auto field = [&](int row, int column, const char *text, QWidget *w) { addField(grid, row, column, text, w); };
    field(0, 0, "Aircraft Id", lineEdit(page, "AircraftId"));
    field(0, 2, "Departure", lineEdit(page, "Departure"));
    field(1, 0, "Number of Aircraft", lineEdit(page, "NumberOfAircraft"));
    field(1, 2, "ETD", timeEdit(page, "ETD"));
    // The form prints the chosen text clipped to a narrow box, so the code letter has to stay in
    // front of the description.
    field(2, 0, "Flight Rules",
          comboBox(page, "FlightRules", {"I - IFR", "V - VFR", "Y - IFR then VFR", "Z - VFR then IFR"}));
    field(2, 2, "Initial Cruising Speed", lineEdit(page, "InitCruiseSpeed"));
    field(3, 0, "Type of Flight",
          comboBox(page, "TypeOfFlight",
                   {"S - Scheduled", "N - Non Scheduled", "G - General Aviation", "M - Miltary", "X - Other"}));
    field(3, 2, "Initial Cruising Level", lineEdit(page, "InitCruiseLevel"));
    field(4, 0, "Aircraft Type", lineEdit(page, "AircraftType"));
    field(4, 2, "Destination", lineEdit(page, "Destination"));
    field(5, 0, "Wake Turbulence Category",
          comboBox(page, "WakeTurbulenceCategory", {"L - Light", "M - Medium", "H - Heavy"}));
    field(5, 2, "Total EET", timeEdit(page, "TotalEET"));
    field(6, 0, "SSR Equirpment",
          comboBox(page, "SSREquip", {"N - None", "A - Mode A", "C - Mode A + C", "S - Mode S"}));
    field(6, 2, "Alternate", lineEdit(page, "Alternate"));

    QGroupBox *navCom = groupBox(page, "NAV/COM Equipment");
    navCom->setObjectName(QStringLiteral("NavComEquip"));
    auto *boxes = new QGridLayout(navCom);
    // kNavCom has 16 entries, placed four to a row: i = 6 goes to row 1, column 2 and is named
    // "NavComEquipN". values() composes the same names from the same table.
    for (int i = 0; i < 16; ++i) {
        const QByteArray name = QByteArray("NavComEquip") + kNavCom[i][0];
        boxes->addWidget(checkBox(navCom, name.constData(), kNavCom[i][1]), i / 4, i % 4);
    }
    boxes->addWidget(label(navCom, "and/or"), 4, 0, 1, 4, Qt::AlignRight);
    grid->addWidget(navCom, 7, 0, 1, 4);
    // The empty row below takes the spare height, which keeps the fields together at the top.
    grid->setRowStretch(8, 1);
    return page;
}

// The scroll area itself is the page, so that the 17 rows and their headings need not all fit into
// the height of the tab.
QWidget *uiFlightNotificationDlg::buildRoute()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("Route"));
    scroll->setWidgetResizable(true);
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const char *const headings[] = {"ATS \n Route", "Significant \n Point", "/", "New \n Speed", "New \n FL",
                                    "New \n Rules"};
    for (int c = 0; c < 6; ++c)
        grid->addWidget(label(page, headings[c]), 0, c, Qt::AlignHCenter);
    // Row k sits in grid row k + 1, below the headings. Its five fields carry the suffix _0 to
    // _16, by which values() and the prefill find them.
    for (int k = 0; k < NotificationForm::kRouteRows; ++k) {
        grid->addWidget(lineEdit(page, rowName("atsRoute", k).constData()), k + 1, 0);
        grid->addWidget(lineEdit(page, rowName("sigPoint", k).constData()), k + 1, 1);
        grid->addWidget(label(page, "/"), k + 1, 2);
        grid->addWidget(lineEdit(page, rowName("newSpeed", k).constData()), k + 1, 3);
        grid->addWidget(lineEdit(page, rowName("newFlLev", k).constData()), k + 1, 4);
        grid->addWidget(lineEdit(page, rowName("newRules", k).constData()), k + 1, 5);
    }
    scroll->setWidget(page);
    return scroll;
}

// "DEP", "DEST" and "EET" here are separate fields from "Departure", "Destination" and "TotalEET"
// on the General page, and each goes into its own member of the form. Keep the names distinct,
// because the lookup covers the whole dialog.
QWidget *uiFlightNotificationDlg::buildOther()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Other"));
    auto *grid = new QGridLayout(page);
    const auto field = [&](int row, int column, const char *text, QWidget *w) { addField(grid, row, column, text, w); };
    field(0, 0, "REG/", lineEdit(page, "REG"));
    field(0, 2, "ALTN/", lineEdit(page, "ALTN"));
    field(1, 0, "PER/", comboBox(page, "PER", {}));
    field(1, 2, "OPR/", lineEdit(page, "OPR"));
    field(2, 0, "DLA/", lineEdit(page, "DLA"));
    field(2, 2, "SEL/:", lineEdit(page, "SEL"));
    field(3, 0, "RMK/", lineEdit(page, "RMK"));
    field(3, 2, "DAT/", lineEdit(page, "DAT"));
    field(4, 0, "EET/", lineEdit(page, "EET"));
    field(4, 2, "COM/", lineEdit(page, "COM"));
    field(5, 0, "DEP/", lineEdit(page, "DEP"));
    field(5, 2, "TYP/", lineEdit(page, "TYP"));
    field(6, 0, "DEST/", lineEdit(page, "DEST"));
    field(6, 2, "RALT/", lineEdit(page, "RALT"));
    field(7, 0, "NAV/", lineEdit(page, "NAV"));
    field(7, 2, "CODE/", lineEdit(page, "CODE"));
    field(8, 0, "STS/", lineEdit(page, "STS"));
    field(8, 2, "RIF/", lineEdit(page, "RIF"));

    QGroupBox *sartime = groupBox(page, "SARTIME");
    sartime->setObjectName(QStringLiteral("SARTIME"));
    auto *row = new QHBoxLayout(sartime);
    const auto part = [&](const char *text, QWidget *w) {
        QLabel *l = label(sartime, text);
        l->setBuddy(w);
        row->addWidget(l);
        row->addWidget(w);
    };
    part("DTG:", lineEdit(sartime, "DTG"));
    part("To ATNS Unit", lineEdit(sartime, "ToAtnsUnit"));
    part("For", comboBox(sartime, "ForNNNat", {"ARR", "DEP"}));
    part("at", lineEdit(sartime, "ForNNNatMMMM"));
    grid->addWidget(sartime, 9, 0, 1, 4);
    grid->setRowStretch(10, 1);
    return page;
}

QWidget *uiFlightNotificationDlg::buildSupp()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Supp"));
    auto *grid = new QGridLayout(page);
    addField(grid, 0, 0, "Endurance:", timeEdit(page, "Endurance"));
    addField(grid, 0, 2, "Persons On Board:", lineEdit(page, "PersonsOnBoard"));

    auto *groups = new QHBoxLayout;
    // Builds one titled column of check boxes from pairs of name and text. The stretch at the end
    // keeps the boxes at the top when a neighbouring group is taller.
    const auto checks = [&](const char *title, std::initializer_list<std::pair<const char *, const char *>> boxes) {
        QGroupBox *group = groupBox(page, title);
        auto *column = new QVBoxLayout(group);
        for (const auto &[name, text] : boxes)
            column->addWidget(checkBox(group, name, text));
        column->addStretch(1);
        groups->addWidget(group);
    };
    checks("Emergency Radio", {{"EmerRadioUHF", "UHF"}, {"EmerRadioVHF", "VHF"}, {"EmerRadioELBA", "ELBA"}});
    checks("Survival Equip", {{"Survivial_1", "First Aid"}, {"Survivial_2", "Emer Rations"}, {"Survivial_3", "Water"}});
    checks("Life Jackets", {{"LifeJacketsLight", "Light"}, {"LifeJacketsFluore", "Fluorescein"},
                            {"LifeJacketsUHF", "UHF"}, {"LifeJacketsVHF", "VHF"}});
    QGroupBox *dinghies = groupBox(page, "Dinghies");
    auto *dinghyGrid = new QGridLayout(dinghies);
    addField(dinghyGrid, 0, 0, "Number", lineEdit(dinghies, "DinghiesNumber"));
    addField(dinghyGrid, 1, 0, "Capacity", lineEdit(dinghies, "DinghiesCapacity"));
    addField(dinghyGrid, 2, 0, "Covered", comboBox(dinghies, "DinghiesCovered", {"YES", "NO"}));
    addField(dinghyGrid, 3, 0, "Color", lineEdit(dinghies, "DinghiesColor"));
    groups->addWidget(dinghies);
    grid->addLayout(groups, 1, 0, 1, 4);

    addField(grid, 2, 0, "Aircraft Color\nand Markings:", lineEdit(page, "AircraftColorAndMarkings"), 3);
    auto *remarks = new QPlainTextEdit(page);
    remarks->setObjectName(QStringLiteral("SuppRemarks"));
    // Tab would otherwise be typed into the remarks instead of moving on to the next field.
    remarks->setTabChangesFocus(true);
    remarks->setMaximumHeight(60);
    addField(grid, 3, 0, "Remarks:", remarks, 3);
    addField(grid, 4, 0, "Contact Phone Number", lineEdit(page, "ContactPhoneNumber"));
    addField(grid, 4, 2, "Pilot in Command", lineEdit(page, "PilotInCommand"));
    grid->setRowStretch(5, 1);
    return page;
}

// Puts the translated texts on the recorded widgets. It also writes starting values into four
// fields, so whatever a caller wants in those has to be set after this call, as
// setFlightPlanSettings() does with AircraftId.
void uiFlightNotificationDlg::languageChange()
{
    setWindowTitle(tr("ICAO Flight Notification"));
    const char *const tabs[] = {"General", "Route", "Other", "Supp"};
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabText(i, tr(tabs[i]));
    for (const auto &[widget, text] : m_captions) {
        if (auto *l = qobject_cast<QLabel *>(widget))
            l->setText(tr(text));
        else if (auto *b = qobject_cast<QAbstractButton *>(widget))
            b->setText(tr(text));
        else if (auto *g = qobject_cast<QGroupBox *>(widget))
            g->setTitle(tr(text));
    }
    for (const auto &[combo, choices] : m_choices) {
        // Clearing loses the selection, so the index is carried across it. A new combo box has
        // index -1, which qMax turns into 0, the first choice.
        const int current = combo->currentIndex();
        combo->clear();
        for (const char *choice : choices)
            combo->addItem(tr(choice));
        combo->setCurrentIndex(qMax(0, current));
    }
    for (QLineEdit *edit : m_timeEdits)
        edit->setInputMask(QLatin1String(kTimeMask));
    findChild<QLineEdit *>(QStringLiteral("AircraftId"))->setText(tr("VH-ABC"));
    findChild<QLineEdit *>(QStringLiteral("NumberOfAircraft"))->setText(tr("1"));
    // Row 0 gets its "DCT" here; applyRoutePrefill() sets it only on later rows.
    findChild<QLineEdit *>(QStringLiteral("atsRoute_0"))->setText(tr("DCT"));
    findChild<QLineEdit *>(QStringLiteral("ToAtnsUnit"))->setText(tr("CENSAR"));
}

// An empty folder stands for no installed client and turns the button off.
void uiFlightNotificationDlg::setClientFolder(const QString &folder)
{
    m_clientFolder = folder;
    m_naips->setEnabled(!folder.isEmpty());
}

void uiFlightNotificationDlg::setHtmlFolder(const QString &folder)
{
    m_htmlFolder = folder;
}

// flightPlanSettings() reads the same six names back, so the two lists have to change together.
void uiFlightNotificationDlg::setFlightPlanSettings(const FlightPlanSettings &values)
{
    const std::pair<const char *, QString> fields[] = {
        {"AircraftId", values.aircraftId},           {"AircraftType", values.aircraftType},
        {"InitCruiseSpeed", values.initCruiseSpeed}, {"InitCruiseLevel", values.initCruiseLevel},
        {"PilotInCommand", values.pilotInCommand},   {"ContactPhoneNumber", values.contactPhoneNumber},
    };
    for (const auto &[name, value] : fields)
        findChild<QLineEdit *>(QLatin1String(name))->setText(value);
}

FlightPlanSettings uiFlightNotificationDlg::flightPlanSettings() const
{
    // A line break pasted into a field is kept as a blank: each value is
    // one line of the settings file.
    const auto oneLine = [this](const char *name) {
        QString value = text(name);
        value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return value;
    };
    FlightPlanSettings values;
    values.aircraftId = oneLine("AircraftId");
    values.aircraftType = oneLine("AircraftType");
    values.initCruiseSpeed = oneLine("InitCruiseSpeed");
    values.initCruiseLevel = oneLine("InitCruiseLevel");
    values.pilotInCommand = oneLine("PilotInCommand");
    values.contactPhoneNumber = oneLine("ContactPhoneNumber");
    return values;
}

// Puts the planned route into the fields. With 5 waypoints the three intermediate ones go to
// sigPoint_0 to sigPoint_2, and atsRoute_1 and atsRoute_2 become "DCT". Without a route the fields
// keep what they hold.
void uiFlightNotificationDlg::applyRoutePrefill(const RoutePrefill &prefill)
{
    // Stored even when it is zero, since naipsSlot() passes it on to decide how many segments the
    // details file gets.
    m_waypointRows = prefill.waypointRows;
    if (prefill.waypointRows <= 0)
        return;
    const auto set = [this](const char *name, const QString &value) {
        findChild<QLineEdit *>(QLatin1String(name))->setText(value);
    };
    set("Departure", prefill.departure);
    set("DEP", prefill.departure);
    set("Destination", prefill.destination);
    set("DEST", prefill.destination);
    set("ForNNNatMMMM", prefill.destination);
    set("TotalEET", prefill.totalEet);
    // An empty point or a false flag leaves that field of the row as it is.
    for (int k = 0; k < NotificationForm::kRouteRows; ++k) {
        if (!prefill.sigPoints[std::size_t(k)].isEmpty())
            set(rowName("sigPoint", k).constData(), prefill.sigPoints[std::size_t(k)]);
        if (prefill.direct[std::size_t(k)])
            set(rowName("atsRoute", k).constData(), QStringLiteral("DCT"));
    }
}

// Reads line edits only, and the name must exist because the result of the lookup is used
// unchecked. In a masked field a value without a digit, such as ":", counts as empty, while "12:"
// is returned as it stands.
QString uiFlightNotificationDlg::text(const char *name) const
{
    const QLineEdit *edit = findChild<QLineEdit *>(QLatin1String(name));
    const QString value = edit->text();
    // A time field shows its separator even when nothing was typed.
    if (!edit->inputMask().isEmpty() && !value.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return QString();
    return value;
}

// Gives the text as displayed, already translated and with its description; a combo box without a
// current item gives an empty text.
QString uiFlightNotificationDlg::comboText(const char *name) const
{
    return findChild<QComboBox *>(QLatin1String(name))->currentText();
}

bool uiFlightNotificationDlg::checked(const char *name) const
{
    return findChild<QCheckBox *>(QLatin1String(name))->isChecked();
}

// Takes a snapshot of the widgets as one struct, so that drawing and file writing need not know
// the dialog. Every name used here must belong to a widget made by the constructor or a build
// function, and of the type the reader asks for.
NotificationForm uiFlightNotificationDlg::values() const
{
    NotificationForm f;
    f.aircraftId = text("AircraftId");
    f.numberOfAircraft = text("NumberOfAircraft");
    f.flightRules = comboText("FlightRules");
    f.typeOfFlight = comboText("TypeOfFlight");
    f.aircraftType = text("AircraftType");
    f.wakeTurbulenceCategory = comboText("WakeTurbulenceCategory");
    // Collected in the order of the boxes on screen; navComLetters() brings the letters into the
    // form's order when they are drawn.
    for (const auto &box : kNavCom) {
        if (checked((QByteArray("NavComEquip") + box[0]).constData()))
            f.navComChecked += QLatin1String(box[0]);
    }
    f.ssrEquip = comboText("SSREquip");
    f.departure = text("Departure");
    f.etd = text("ETD");
    f.initCruiseSpeed = text("InitCruiseSpeed");
    f.initCruiseLevel = text("InitCruiseLevel");
    f.destination = text("Destination");
    f.totalEet = text("TotalEET");
    f.alternate = text("Alternate");
    for (int k = 0; k < NotificationForm::kRouteRows; ++k) {
        NotificationRouteRow &row = f.route[std::size_t(k)];
        row.atsRoute = text(rowName("atsRoute", k).constData());
        row.sigPoint = text(rowName("sigPoint", k).constData());
        row.newSpeed = text(rowName("newSpeed", k).constData());
        row.newFlLev = text(rowName("newFlLev", k).constData());
        row.newRules = text(rowName("newRules", k).constData());
    }
    // Pairs each member with the name of its field so that one loop fills them. forNNNat is left
    // to comboText() below because text() finds line edits only.
    const std::pair<QString NotificationForm::*, const char *> other[] = {
        {&NotificationForm::reg, "REG"},   {&NotificationForm::dla, "DLA"},
        {&NotificationForm::rmk, "RMK"},   {&NotificationForm::eet, "EET"},
        {&NotificationForm::dep, "DEP"},   {&NotificationForm::dest, "DEST"},
        {&NotificationForm::nav, "NAV"},   {&NotificationForm::sts, "STS"},
        {&NotificationForm::dtg, "DTG"},   {&NotificationForm::toAtnsUnit, "ToAtnsUnit"},
        {&NotificationForm::forNNNatMMMM, "ForNNNatMMMM"},
        {&NotificationForm::altn, "ALTN"}, {&NotificationForm::opr, "OPR"},
        {&NotificationForm::sel, "SEL"},   {&NotificationForm::dat, "DAT"},
        {&NotificationForm::com, "COM"},   {&NotificationForm::typ, "TYP"},
        {&NotificationForm::ralt, "RALT"}, {&NotificationForm::code, "CODE"},
        {&NotificationForm::rif, "RIF"},
    };
    for (const auto &[field, name] : other)
        f.*field = text(name);
    f.forNNNat = comboText("ForNNNat");
    f.endurance = text("Endurance");
    f.personsOnBoard = text("PersonsOnBoard");
    f.emerRadioUhf = checked("EmerRadioUHF");
    f.emerRadioVhf = checked("EmerRadioVHF");
    f.emerRadioElba = checked("EmerRadioELBA");
    f.lifeJacketsLight = checked("LifeJacketsLight");
    f.lifeJacketsFluore = checked("LifeJacketsFluore");
    f.lifeJacketsUhf = checked("LifeJacketsUHF");
    f.lifeJacketsVhf = checked("LifeJacketsVHF");
    f.dinghiesNumber = text("DinghiesNumber");
    f.dinghiesCapacity = text("DinghiesCapacity");
    f.dinghiesCovered = comboText("DinghiesCovered");
    f.dinghiesColor = text("DinghiesColor");
    f.aircraftColorAndMarkings = text("AircraftColorAndMarkings");
    // This is a QPlainTextEdit, which text() would not find. Its line breaks are kept here and
    // become blanks when drawn.
    f.suppRemarks = findChild<QPlainTextEdit *>(QStringLiteral("SuppRemarks"))->toPlainText();
    f.contactPhoneNumber = text("ContactPhoneNumber");
    f.pilotInCommand = text("PilotInCommand");
    f.antiAlias = checked("cbAntiAlias");
    return f;
}

void uiFlightNotificationDlg::warn(const QString &text)
{
    m_prompts.message(Prompts::Kind::Warning, this, QStringLiteral("Velmora"), text, {tr("OK")});
}

// Produces the picture from the current entries. setHtmlFolder() has to come first, as the blank
// form is loaded from that folder and the result is saved there.
void uiFlightNotificationDlg::printSlot()
{
    const FormPictureResult result = produceFormPicture(m_htmlFolder, values());
    if (!result.error.isEmpty()) {
        warn(result.error);
        // No picture was saved, so the dialog stays open with its entries and the pilot can try
        // again.
        return;
    }
    // Text that did not fit is only a warning: the picture has been saved, so the dialog is still
    // accepted.
    if (!result.lost.isEmpty()) {
        warn(tr("The form was produced, but this text did not fit on it and was not printed:\n%1")
                 .arg(result.lost.join(QLatin1Char('\n'))));
    }
    accept();
}

// Saves the details file under a name the pilot picks. Unlike printSlot() it never closes the
// dialog, so the picture can still be produced afterwards.
void uiFlightNotificationDlg::naipsSlot()
{
    if (m_clientFolder.isEmpty())
        return;
    // Only a suggestion for the save dialog; the file goes to the name that comes back, and an
    // empty name ends the slot without writing.
    const QString start = QDir(m_clientFolder).filePath(QStringLiteral("details/velm.dtl"));
    const QString name = m_prompts.saveFileName(this, QStringLiteral("%1 - %2").arg(QStringLiteral("Velmora"), tr("Details File")),
                                                start, QStringLiteral("*.dtl"));
    if (name.isEmpty())
        return;
    // The number of segments comes from the last prefill, not from the rows the pilot typed: with
    // m_waypointRows at 5, four rows are written whether they are filled in or not.
    const QString error = writeDetailsFile(name, values(), m_waypointRows);
    if (!error.isEmpty())
        warn(tr("The details file %1 could not be written: %2").arg(QDir::toNativeSeparators(name), error));
}
