/*
 * Builds the dialog's widgets from the saved options and histories, lets each constraint check box
 * enable its group, and on Find gathers the widgets into FindFilesCriteria for
 * CheckFindFilesCriteria. On a failure it shows a warning and moves the focus to the named field
 * while the dialog stays open. On success it stores the record, writes the lasting options back
 * and closes. AskFindFiles loads the settings before constructing the dialog, because the
 * constructor reads them, and returns Record() only after an accepted run.
 */
#include "search/FindFilesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>

#include "shell/UserDirectories.h"
#include "ui/HistoryComboBehaviour.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

// Indexed by eFileDateUzed for the date group's title; values outside the table fall back to the
// first name.
constexpr const char* kDateKindNames[] = {"Modified", "Created", "Accessed"};
constexpr int kMostUnitsBack = 9999;
// Two-digit years are read into the hundred years from this one on.
constexpr int kTwoDigitYearBase = 1950;

// NoInsert keeps Enter from adding typed text to the list, so texts join the histories only
// through the checks in accept.
QComboBox* HistoryCombo(QWidget* parent, const HistoryList& history, int capacity,
                        const std::optional<std::string>& text = std::nullopt) {
    auto* combo = new QComboBox(parent);
    HistoryComboBehaviour::Attach(combo);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(36);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    HistoryComboBehaviour::FillCombo(combo, history, capacity, text);
    return combo;
}

// Items are added in the order of the enum values that Criteria casts the index into, so this
// order must stay in step with those enums.
QComboBox* ChoiceCombo(QWidget* parent, std::initializer_list<const char*> choices, int current) {
    auto* combo = new QComboBox(parent);
    for (const char* choice : choices) combo->addItem(QString::fromUtf8(choice));
    combo->setCurrentIndex(current);
    return combo;
}

QSpinBox* NumberBox(QWidget* parent, int maximum, int value) {
    auto* box = new QSpinBox(parent);
    // The range is set before the value because a QSpinBox starts with a maximum of 99, which
    // would clamp a saved value such as 500.
    box->setRange(0, maximum);
    box->setValue(value);
    return box;
}

bool HasTwoDigitYear(const QString& format) {
    // "dd/MM/yy" counts as a two-digit year, while "dd/MM/yyyy" does not.
    return format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"));
}

// Date only, in the short date format; a four-digit year is taken where the
// format shows two, and two digits stand for a year near today rather than
// one of the 1900s.
DateFieldValue ReadDateField(const QString& typed, const QLocale& locale) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return {};
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QDate date = locale.toDate(text, format);
    // With format "dd/MM/yy", the text "05/03/2024" fails the first read and is read again with
    // "dd/MM/yyyy"; the copy leaves format itself unchanged.
    if (!date.isValid() && HasTwoDigitYear(format))
        date = locale.toDate(text, QString(format).replace(QLatin1String("yy"), QLatin1String("yyyy")));
    else if (date.isValid() && HasTwoDigitYear(format) && date.year() < kTwoDigitYearBase)
        date = date.addYears(100);
    if (!date.isValid()) return DateFieldValue::Unreadable();
    // A date in 1899 still comes back as Empty through Read.
    return DateFieldValue::Read({date.year(), date.month(), date.day()});
}

CalendarDate Today() {
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

}  // namespace

std::optional<FindRecord> AskFindFiles(QWidget* parent, const std::string& startFolder,
                                       FindFilesDialogServices& services) {
    // Loaded first because the constructor reads the options and the look-in history from
    // services.settings.
    FindFilesSettings::LoadOnce(services.settings, services.store, services.general, services.saveChain);
    FindFilesDialog dialog(services, startFolder, parent);
    // Accepted follows only from accept after all checks passed, so the record is present here.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Record();
}

FindFilesDialog::FindFilesDialog(FindFilesDialogServices& services, std::string startFolder, QWidget* parent)
    : QDialog(parent), services_(services), startFolder_(std::move(startFolder)) {
    setWindowTitle(QString::fromUtf8(kTitle));
    auto* buttons = new QDialogButtonBox(this);
    find_ = buttons->addButton(QStringLiteral("&Find"), QDialogButtonBox::AcceptRole);
    find_->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // accepted reaches the overridden accept, so both the default Find button and Enter run the
    // checks instead of closing at once.
    connect(buttons, &QDialogButtonBox::accepted, this, &FindFilesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FindFilesDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // The build steps assign the widget pointers that SetTabOrder and UpdateGroups read, so they
    // must run first.
    layout->addLayout(BuildWhereRows());
    layout->addWidget(BuildDateGroup());
    layout->addWidget(BuildSizeGroup());
    layout->addWidget(BuildTextGroup());
    layout->addWidget(buttons);
    SetTabOrder();
    setTabOrder(find_, cancel);
    // The three check boxes start unchecked, so this disables the controls of every group.
    UpdateGroups();
    named_->setFocus();
    // Selecting all lets typing replace the Named text instead of adding to it.
    named_->lineEdit()->selectAll();
}

QLayout* FindFilesDialog::BuildWhereRows() {
    const int capacity = services_.general.nHistoryItems;
    const FindFilesOptions& options = services_.settings->options;
    named_ = HistoryCombo(this, services_.grep.FileTypesHistory(), capacity);
    // The look-in combo opens showing the start folder, the same text that Criteria later compares
    // against.
    lookIn_ = HistoryCombo(this, services_.settings->LookInHistory(), capacity, startFolder_);
    browse_ = new QPushButton(QStringLiteral("Br&owse..."), this);
    connect(browse_, &QPushButton::clicked, this, &FindFilesDialog::Browse);
    subfolders_ = new QCheckBox(QStringLiteral("Include &Subfolders"), this);
    subfolders_->setChecked(options.bRecursiveFind);
    allDrives_ = new QCheckBox(QStringLiteral("Scan &all drives"), this);
    connect(allDrives_, &QCheckBox::toggled, this, &FindFilesDialog::ScanAllDrives);

    auto* namedLabel = new QLabel(QStringLiteral("&Named"), this);
    namedLabel->setBuddy(named_);
    auto* lookInLabel = new QLabel(QStringLiteral("&Look in"), this);
    lookInLabel->setBuddy(lookIn_);
    auto* grid = new QGridLayout;
    grid->addWidget(namedLabel, 0, 0);
    grid->addWidget(named_, 0, 1, 1, 2);
    grid->addWidget(lookInLabel, 1, 0);
    grid->addWidget(lookIn_, 1, 1);
    grid->addWidget(browse_, 1, 2);
    auto* switches = new QHBoxLayout;
    switches->addWidget(subfolders_);
    switches->addWidget(allDrives_);
    switches->addStretch();
    grid->addLayout(switches, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    return grid;
}

QGroupBox* FindFilesDialog::BuildDateGroup() {
    const FindFilesOptions& options = services_.settings->options;
    const int kind = services_.general.eFileDateUzed;
    // Any kind outside 0 to 2 shows "Modified" in the title.
    const char* kindName = kDateKindNames[kind >= 0 && kind <= 2 ? kind : 0];
    dateGroup_ = new QGroupBox(QStringLiteral("Date %1").arg(QString::fromUtf8(kindName)), this);
    useDate_ = new QCheckBox(QStringLiteral("Use &date constraints"), dateGroup_);
    between_ = new QRadioButton(QStringLiteral("&Between"), dateGroup_);
    from_ = new QLineEdit(dateGroup_);
    auto* andLabel = new QLabel(QStringLiteral("and"), dateGroup_);
    // Until is prefilled with today, which with an empty from date leaves the Between check
    // without a window.
    until_ = new QLineEdit(locale_.toString(QDate::currentDate(), QLocale::ShortFormat), dateGroup_);
    previous_ = new QRadioButton(QStringLiteral("During the &previous"), dateGroup_);
    howManyBack_ = NumberBox(dateGroup_, kMostUnitsBack, options.nDateHowManyBack);
    units_ = ChoiceCombo(dateGroup_, {"hour(s)", "day(s)", "month(s)"}, options.nPrevDateUnits);
    (options.nDateMethod == 0 ? between_ : previous_)->setChecked(true);
    const QString placeholder = locale_.dateFormat(QLocale::ShortFormat);
    from_->setPlaceholderText(placeholder);
    until_->setPlaceholderText(placeholder);
    connect(useDate_, &QCheckBox::toggled, this, &FindFilesDialog::UpdateGroups);

    auto* grid = new QGridLayout(dateGroup_);
    grid->addWidget(useDate_, 0, 0, 1, 4);
    grid->addWidget(between_, 1, 0);
    grid->addWidget(from_, 1, 1);
    grid->addWidget(andLabel, 1, 2);
    grid->addWidget(until_, 1, 3);
    grid->addWidget(previous_, 2, 0);
    grid->addWidget(howManyBack_, 2, 1);
    grid->addWidget(units_, 2, 3);
    grid->setColumnStretch(4, 1);
    // useDate_ is left out so it stays enabled and can switch the group back on; the size and text
    // groups leave out their boxes the same way.
    dateControls_ = {between_, from_, andLabel, until_, previous_, howManyBack_, units_};
    return dateGroup_;
}

QGroupBox* FindFilesDialog::BuildSizeGroup() {
    const FindFilesOptions& options = services_.settings->options;
    auto* group = new QGroupBox(this);
    useSize_ = new QCheckBox(QStringLiteral("Si&ze is"), group);
    sizeKind_ = ChoiceCombo(group, {"at least", "at most"}, options.nSizeConstraint);
    // INT_MAX is the top; the kilobyte count is later widened to 64 bits for SizeWindowOf.
    kiloBytes_ = NumberBox(group, INT_MAX, options.nkByteSize);
    auto* unitLabel = new QLabel(QStringLiteral("kB"), group);
    connect(useSize_, &QCheckBox::toggled, this, &FindFilesDialog::UpdateGroups);

    auto* row = new QHBoxLayout(group);
    row->addWidget(useSize_);
    row->addWidget(sizeKind_);
    row->addWidget(kiloBytes_);
    row->addWidget(unitLabel);
    row->addStretch();
    sizeControls_ = {sizeKind_, kiloBytes_, unitLabel};
    return group;
}

QGroupBox* FindFilesDialog::BuildTextGroup() {
    const GrepOptions& options = services_.grep.options;
    auto* group = new QGroupBox(this);
    useText_ = new QCheckBox(QStringLiteral("Use &text constraints"), group);
    text_ = HistoryCombo(group, services_.grep.FindHistory(), services_.general.nHistoryItems);
    text_->lineEdit()->setMaxLength(kMaxTextLength);
    auto* textLabel = new QLabel(QStringLiteral("Find &what"), group);
    textLabel->setBuddy(text_);
    nonText_ = new QCheckBox(QStringLiteral("Search non-te&xt files"), group);
    nonText_->setChecked(options.bSearchBinFiles);
    matchCase_ = new QCheckBox(QStringLiteral("Match &case"), group);
    matchCase_->setChecked(options.bMatchCase);
    wholeWords_ = new QCheckBox(QStringLiteral("W&hole words only"), group);
    wholeWords_->setChecked(options.bWordsOnly);
    connect(useText_, &QCheckBox::toggled, this, &FindFilesDialog::UpdateGroups);

    auto* grid = new QGridLayout(group);
    grid->addWidget(useText_, 0, 0, 1, 2);
    grid->addWidget(textLabel, 1, 0);
    grid->addWidget(text_, 1, 1);
    auto* switches = new QHBoxLayout;
    switches->addWidget(nonText_);
    switches->addWidget(matchCase_);
    switches->addWidget(wholeWords_);
    switches->addStretch();
    grid->addLayout(switches, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    textControls_ = {textLabel, text_, nonText_, matchCase_, wholeWords_};
    return group;
}

void FindFilesDialog::SetTabOrder() {
    const std::vector<QWidget*> order = {named_,    lookIn_, browse_,      subfolders_, allDrives_, useDate_,
                                         between_,  from_,   until_,       previous_,   howManyBack_, units_,
                                         useSize_,  sizeKind_, kiloBytes_, useText_,    text_,      nonText_,
                                         matchCase_, wholeWords_, find_};
    // Links each widget to the next one, from named_ through find_.
    for (std::size_t index = 1; index < order.size(); ++index) setTabOrder(order[index - 1], order[index]);
}

void FindFilesDialog::UpdateGroups() {
    // Every toggle refreshes all three groups, each enabled exactly while its own box is checked.
    for (QWidget* control : dateControls_) control->setEnabled(useDate_->isChecked());
    for (QWidget* control : sizeControls_) control->setEnabled(useSize_->isChecked());
    for (QWidget* control : textControls_) control->setEnabled(useText_->isChecked());
}

void FindFilesDialog::ScanAllDrives(bool all) {
    // The look-in text is replaced either way; cleared, the box restores the folder the dialog
    // opened on, not what was typed before.
    const std::string text = all ? AllFixedDrivesText(services_.drives.Drives()) : startFolder_;
    lookIn_->setEditText(QStringFromBytes(text));
}

void FindFilesDialog::Browse() {
    const std::string start = LocationParser::Trimmed(HistoryComboBehaviour::EditText(lookIn_));
    std::optional<std::string> chosen;
    // An injected chooser takes precedence over the Qt dialog; an unset or empty result leaves the
    // look-in text as it was.
    if (services_.chooseFolder) {
        chosen = services_.chooseFolder(this, start);
    } else {
        const QString picked = QFileDialog::getExistingDirectory(this, QString::fromUtf8(kBrowseTitle),
                                                                 QStringFromBytes(start), QFileDialog::ShowDirsOnly);
        // A cancelled Qt dialog returns an empty string, which leaves chosen unset.
        if (!picked.isEmpty()) chosen = picked.toUtf8().toStdString();
    }
    if (chosen && !chosen->empty()) lookIn_->setEditText(QStringFromBytes(*chosen));
}

FindFilesCriteria FindFilesDialog::Criteria() const {
    FindFilesCriteria criteria;
    criteria.named = HistoryComboBehaviour::EditText(named_);
    // The start folder keeps its own bytes while it is shown unchanged, even when they are not UTF-8.
    const bool showsStart = lookIn_->currentText() == QStringFromBytes(startFolder_);
    criteria.lookIn = showsStart ? startFolder_ : HistoryComboBehaviour::EditText(lookIn_);
    criteria.recursive = subfolders_->isChecked();
    criteria.useDate = useDate_->isChecked();
    criteria.dateMethod = previous_->isChecked() ? DateMethod::DuringPrevious : DateMethod::Between;
    // Dates are read even with the date box cleared; DecideDate then ignores them, so an
    // unreadable text there raises no warning.
    criteria.from = ReadDateField(from_->text(), locale_);
    criteria.until = ReadDateField(until_->text(), locale_);
    criteria.howManyBack = howManyBack_->value();
    // The combo index is cast straight to the enum, relying on the item order set in
    // BuildDateGroup.
    criteria.unit = static_cast<PreviousDateUnit>(units_->currentIndex());
    criteria.useSize = useSize_->isChecked();
    criteria.sizeKind = static_cast<SizeLimitKind>(sizeKind_->currentIndex());
    criteria.kiloBytes = kiloBytes_->value();
    criteria.useText = useText_->isChecked();
    criteria.text = HistoryComboBehaviour::EditText(text_);
    criteria.textOptions = {matchCase_->isChecked(), wholeWords_->isChecked(), nonText_->isChecked()};
    return criteria;
}

void FindFilesDialog::Focus(FindFilesField field) {
    switch (field) {
        case FindFilesField::Named: named_->setFocus(); break;
        case FindFilesField::LookIn: lookIn_->setFocus(); break;
        case FindFilesField::FromDate: from_->setFocus(); break;
        case FindFilesField::UntilDate: until_->setFocus(); break;
        case FindFilesField::Text: text_->setFocus(); break;
    }
}

// What the next dialog of the run starts with.
void FindFilesDialog::KeepLastingValues() {
    // The use check boxes and the date texts are not kept, so every new dialog starts with the
    // constraints off; the Named, look-in and text values carry over only through their histories.
    FindFilesOptions& options = services_.settings->options;
    options.bRecursiveFind = subfolders_->isChecked();
    options.nDateMethod = previous_->isChecked() ? 1 : 0;
    options.nDateHowManyBack = howManyBack_->value();
    options.nPrevDateUnits = units_->currentIndex();
    options.nSizeConstraint = sizeKind_->currentIndex();
    options.nkByteSize = kiloBytes_->value();
    GrepOptions& grep = services_.grep.options;
    grep.bSearchBinFiles = nonText_->isChecked();
    grep.bMatchCase = matchCase_->isChecked();
    grep.bWordsOnly = wholeWords_->isChecked();
}

void FindFilesDialog::accept() {
    // A new parser is built on each press of Find.
    const LocationParser parser(services_.shellNamespace, services_.drives, UserDirectories::Home());
    // The short date format passed here is the one the placeholders show, so a warning names the
    // format the fields expect.
    const FindFilesContext context{parser,
                                   startFolder_,
                                   Today(),
                                   FileTimeNow(),
                                   services_.settings->options.bAutoPadWildcard,
                                   static_cast<DateKind>(services_.general.eFileDateUzed),
                                   locale_.dateFormat(QLocale::ShortFormat).toStdString()};
    const int capacity = services_.general.nHistoryItems;
    // These are the same lists the combos were filled from; CheckFindFilesCriteria adds to them
    // only on success.
    FindFilesHistories histories{services_.settings->LookInHistory(), services_.grep.FileTypesHistory(),
                                 services_.grep.FindHistory(), capacity};
    auto outcome = CheckFindFilesCriteria(Criteria(), context, &histories);
    if (auto* failure = std::get_if<FindFilesFailure>(&outcome)) {
        // The warning offers only OK; the dialog then stays open with the focus on the field the
        // failure names.
        services_.port.Ask(Question{"Quorvane", failure->message, QuestionIcon::Warning, {Answer::Ok}, Answer::Ok});
        Focus(failure->focus);
        return;
    }
    // The record is stored before QDialog::accept, so Record() is set by the time exec returns
    // Accepted, and the lasting values are kept only on success.
    record_ = std::move(std::get<FindRecord>(outcome));
    KeepLastingValues();
    QDialog::accept();
}

}  // namespace quorvane
