// The personnel-changes window: its controls, the history list, the person search and recording a
// change.
#include "Unit10.h"

#include "BackgroundWork.h"
#include "ControlFactory.h"
#include "DataAccess.h"
#include "DepartmentTree.h"
#include "PeopleExport.h"
#include "ProgramSkinForm.h"
#include "TNodeData.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"
#include "bsDBGrids.h"
#include "bsMessages.h"
#include "bsSkinBoxCtrls.h"
#include "bsSkinCtrls.h"
#include "bsSkinEdit.h"
#include "bsSkinTreeView.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

// Set by the constructor. The save dialog below uses it as its parent, so the dialog has no parent
// until the window exists.
TForm10* Form10 = nullptr;

using namespace PersonnelChanges;

namespace {

// This is the default for ChooseFile. It answers the path the operator picks, or an empty string
// when the dialog is cancelled, which Export takes as nothing to do.
QString AskForExportFile(const QString& caption, const QString& suggested, const QString& filter)
{
    return QFileDialog::getSaveFileName(Form10, caption, suggested, filter);
}

// A date typed as 2024-06-30, 2024/6/30 or 2024.6.30; an empty text is no date. Raises for any
// other text, naming what it was typed for.
QDate TypedDate(const QString& text, const QString& what)
{
    // A blank or all-space text gives an invalid QDate. Filter reads that as an open end of the
    // period, and btnSaveClick refuses it as a missing date.
    if (text.trimmed().isEmpty())
        return {};
    if (const std::optional<QDate> date = PeopleExport::DateOf(QStringView(text).trimmed()))
        return *date;
    // btnSaveClick catches this and shows its first line. When raised from Filter it leaves this
    // window's code through the caller.
    throw EDatabaseError(QStringLiteral("%1“%2”不是日期，请写成 2024-06-30").arg(what, text));
}

} // namespace

TForm10::TForm10(QWidget* parent) : TForm(parent)
{
    Form10 = this;
    setObjectName(QStringLiteral("Form10"));
    SetCaption(QStringLiteral("人事变更"));
    SetClientSize(900, 560);
    bsSkinForm1 = AttachProgramSkinForm(this, Form1->bsSkinData1);
    QWidget* client = ClientWidget();
    TbsSkinData* skin = Form1->bsSkinData1;
    // Export asks for its file only through this member, so anything with the same signature can
    // stand in for the dialog.
    ChooseFile = AskForExportFile;
    // Export hands the reading and writing to this worker. Busy and WaitForWork only ask it or
    // wait for it.
    FWork = new TBackgroundWork(this);

    const TSkinControlMaker make{skin};
    // Both makers capture the skin repository by value, so each control they make links to the
    // login window's repository.
    auto edit = [skin](QWidget* parent, const char* name, int left, int top, int width) {
        auto* e = CreateControl<TbsSkinEdit>(parent, name, left, top, width);
        e->SetSkinData(skin);
        return e;
    };
    auto combo = [skin](QWidget* parent, const char* name, int left, int top, int width) {
        auto* c = CreateControl<TbsSkinComboBox>(parent, name, left, top, width, 20);
        c->SetStyle(bscbFixedStyle);
        c->SetSkinData(skin);
        return c;
    };

    grpFilter = CreateControl<TbsSkinGroupBox>(client, "grpFilter", 8, 8, 884, 64);
    grpFilter->SetCaption(QStringLiteral("筛选"));
    grpFilter->SetSkinData(skin);
    make.Label(grpFilter, "lblPeriod", QStringLiteral("期间："), 12, 34);
    edtFrom = edit(grpFilter, "edtFrom", 56, 30, 90);
    make.Label(grpFilter, "lblTo", QStringLiteral("至"), 152, 34);
    edtTo = edit(grpFilter, "edtTo", 172, 30, 90);
    make.Label(grpFilter, "lblKind", QStringLiteral("类别："), 276, 34);
    cmbKind = combo(grpFilter, "cmbKind", 320, 30, 100);
    // Index 0 means every kind. Filter uses the combo's text as the kind only for an index above
    // 0.
    cmbKind->SetItems(QStringList{QStringLiteral("全部类别")} + Kinds());
    cmbKind->SetItemIndex(0);
    make.Label(grpFilter, "lblDepartment", QStringLiteral("部门（含下级）："), 432, 34);
    // LoadDepartments fills this list with "all departments" first, so item i+1 stands for
    // FDepartments[i].
    cmbDepartment = combo(grpFilter, "cmbDepartment", 538, 30, 170);
    btnFilter = make.Button(grpFilter, "btnFilter", QStringLiteral("查询"), 718, 28, 75,
                            [this] { btnFilterClick(); });
    btnAll = make.Button(grpFilter, "btnAll", QStringLiteral("全部"), 800, 28, 75, [this] { btnAllClick(); });

    qryChanges = new TQuery(this);
    qryChanges->setObjectName(QStringLiteral("qryChanges"));
    qryChanges->Connection = db->acPer;
    dsChanges = new TDataSource(this);
    dsChanges->SetDataSet(qryChanges);
    grdChanges = CreateControl<TbsSkinDBGrid>(client, "grdChanges", 8, 80, 580, 404);
    SetUpRecordGrid(*grdChanges, dsChanges, skin);
    grdChanges->SetReadOnly(true);
    grdChanges->SetColumns({{QStringLiteral("日期"), QString(), 76},
                            {QStringLiteral("工号"), QString(), 66},
                            {QStringLiteral("姓名"), QString(), 52},
                            {QStringLiteral("类别"), QString(), 60},
                            {QStringLiteral("变更前"), QString(), 84},
                            {QStringLiteral("变更后"), QString(), 84},
                            {QStringLiteral("原因"), QString(), 64},
                            {QStringLiteral("操作员"), QString(), 50}});
    lblCount = make.Label(client, "lblCount", QString(), 8, 492);

    grpPerson = CreateControl<TbsSkinGroupBox>(client, "grpPerson", 596, 80, 296, 212);
    grpPerson->SetCaption(QStringLiteral("人员（姓名或工号）"));
    grpPerson->SetSkinData(skin);
    edtSearch = edit(grpPerson, "edtSearch", 12, 30, 188);
    // Enter in the search box runs the same search as the button, through CallHandler.
    connect(edtSearch, &QLineEdit::returnPressed, this,
            [this] { CallHandler([this] { btnSearchClick(); }); });
    btnSearch = make.Button(grpPerson, "btnSearch", QStringLiteral("查找"), 208, 28, 75,
                            [this] { btnSearchClick(); });
    qryPeople = new TQuery(this);
    qryPeople->setObjectName(QStringLiteral("qryPeople"));
    qryPeople->Connection = db->acPer;
    dsPeople = new TDataSource(this);
    dsPeople->SetDataSet(qryPeople);
    grdPeople = CreateControl<TbsSkinDBGrid>(grpPerson, "grdPeople", 12, 58, 272, 96);
    SetUpRecordGrid(*grdPeople, dsPeople, skin);
    grdPeople->SetReadOnly(true);
    grdPeople->SetColumns({{QStringLiteral("工号"), QString(), 60},
                           {QStringLiteral("姓名"), QString(), 70},
                           {QStringLiteral("部门名"), QStringLiteral("部门"), 120}});
    // A click on a found person makes the current row of qryPeople the chosen person.
    grdPeople->OnCellClick = [this](int) { grdPeopleCellClick(); };
    lblPerson = make.Label(grpPerson, "lblPerson", QStringLiteral("未选择人员"), 12, 162);
    lblStatus = make.Label(grpPerson, "lblStatus", QString(), 12, 184);
    btnHistory = make.Button(grpPerson, "btnHistory", QStringLiteral("本人记录"), 208, 180, 75,
                             [this] { btnHistoryClick(); });

    grpRecord = CreateControl<TbsSkinGroupBox>(client, "grpRecord", 596, 300, 296, 184);
    grpRecord->SetCaption(QStringLiteral("记录变更"));
    grpRecord->SetSkinData(skin);
    make.Label(grpRecord, "lblChangeKind", QStringLiteral("类别："), 12, 32);
    cmbChangeKind = combo(grpRecord, "cmbChangeKind", 70, 28, 90);
    cmbChangeKind->SetItems(Kinds());
    cmbChangeKind->SetItemIndex(0);
    cmbChangeKind->OnChange = [this] { ChangeKindChosen(); };
    make.Label(grpRecord, "lblDate", QStringLiteral("日期："), 166, 32);
    edtDate = edit(grpRecord, "edtDate", 200, 28, 84);
    make.Label(grpRecord, "lblBeforeTitle", QStringLiteral("变更前："), 12, 60);
    lblBefore = make.Label(grpRecord, "lblBefore", QString(), 70, 60);
    make.Label(grpRecord, "lblAfterTitle", QStringLiteral("变更后："), 12, 88);
    // This combo and the edit below share one place. ChangeKindChosen shows the combo only for a
    // transfer and the edit for every other kind.
    cmbNewDepartment = combo(grpRecord, "cmbNewDepartment", 70, 84, 214);
    edtNewValue = edit(grpRecord, "edtNewValue", 70, 84, 214);
    make.Label(grpRecord, "lblReason", QStringLiteral("原因："), 12, 116);
    edtReason = edit(grpRecord, "edtReason", 70, 112, 214);
    btnNew = make.Button(grpRecord, "btnNew", QStringLiteral("新建"), 46, 146, 75, [this] { btnNewClick(); });
    btnSave =
        make.Button(grpRecord, "btnSave", QStringLiteral("保存"), 128, 146, 75, [this] { btnSaveClick(); });
    btnCancelChange = make.Button(grpRecord, "btnCancelChange", QStringLiteral("取消"), 210, 146, 75,
                                  [this] { btnCancelChangeClick(); });

    btnExportXlsx = make.Button(client, "btnExportXlsx", QStringLiteral("导出 XLSX..."), 596, 524, 100,
                                [this] { btnExportXlsxClick(); });
    btnExportCsv = make.Button(client, "btnExportCsv", QStringLiteral("导出 CSV..."), 702, 524, 100,
                               [this] { btnExportCsvClick(); });
    btnClose = make.Button(client, "btnClose", QStringLiteral("关闭"), 808, 524, 84, [this] { Close(); });
    lblReport = make.Label(client, "lblReport", QString(), 8, 530);

    SetTabOrder({edtFrom,      edtTo,         cmbKind,   cmbDepartment,    btnFilter,
                 btnAll,       grdChanges,    edtSearch, btnSearch,        grdPeople,
                 btnHistory,   cmbChangeKind, edtDate,   cmbNewDepartment, edtNewValue,
                 edtReason,    btnNew,        btnSave,   btnCancelChange,  btnExportXlsx,
                 btnExportCsv, btnClose});
    // The window starts with the change form disabled and blank, and btnNew enabled.
    SetRecording(false);
    // Every show reloads the departments, since the archive's tree may have changed. The change
    // list is read only on the first show; after that the buttons, saving and Reload list it
    // again.
    OnShow = [this] {
        LoadDepartments();
        if (!qryChanges->Active())
            List(Filter());
    };
}

// Rebuilds both department combos and FDepartments from the archive's tree. Each entry is indented
// two spaces per level and holds the IDs of its node and every node under it. For A(ID 1) > B(2) >
// C(3), the names read "A", "  B", "    C" and WithBelow holds {1,2,3}, {2,3} and {3}. Nodes
// without data are skipped in both lists, so the combo positions still line up with FDepartments.
void TForm10::LoadDepartments()
{
    // The archive's tree is the department tree of the program, loops and orphans dealt with once.
    const int chosen = cmbDepartment->ItemIndex();
    QStringList names{QStringLiteral("全部部门")};
    FDepartments.clear();
    for (QTreeWidgetItemIterator it(Form4->tvper); *it; ++it) {
        auto* node = static_cast<TTreeNode*>(*it);
        const TNodeData* data = NodeData(node);
        if (!data)
            continue;
        int depth = 0;
        for (TTreeNode* parent = node->Parent(); parent; parent = parent->Parent())
            ++depth;
        names.append(QString(depth * 2, QChar(u' ')) + node->text(0));
        DepartmentChoice choice{data->ID, {data->ID}};
        for (QTreeWidgetItemIterator below(node); *below; ++below) {
            if (*below == node)
                continue;
            // The iterator walks on past the node's subtree; it ends at the first that is not below.
            bool inside = false;
            for (QTreeWidgetItem* up = (*below)->parent(); up && !inside; up = up->parent())
                inside = up == node;
            if (!inside)
                break;
            // A node below without data adds no ID, but the walk goes on past it, so the nodes
            // under it still count.
            if (const TNodeData* under = NodeData(static_cast<TTreeNode*>(*below)))
                choice.WithBelow.append(under->ID);
        }
        FDepartments.push_back(choice);
    }
    cmbDepartment->SetItems(names);
    // The earlier choice is kept when its index still exists in the new list; otherwise the combo
    // falls back to all departments.
    cmbDepartment->SetItemIndex(chosen > 0 && chosen < names.size() ? chosen : 0);
    // The new-department combo has no "all" entry, so its index i is FDepartments[i] directly.
    cmbNewDepartment->SetItems(names.mid(1));
}

// Builds the filter from the fields as they are now. A date that cannot be read raises from
// TypedDate, and then nothing is listed. Choosing combo item 3, for example, filters on
// FDepartments[2].WithBelow, the department and everything under it.
ChangeFilter TForm10::Filter() const
{
    ChangeFilter filter;
    filter.From = TypedDate(edtFrom->Text(), QStringLiteral("起始日期"));
    filter.To = TypedDate(edtTo->Text(), QStringLiteral("截止日期"));
    if (cmbKind->ItemIndex() > 0)
        filter.Kind = cmbKind->Text();
    const int department = cmbDepartment->ItemIndex() - 1;
    if (department >= 0 && department < int(FDepartments.size()))
        filter.Departments = FDepartments[std::size_t(department)].WithBelow;
    return filter;
}

// ListStatement returns the statement and fills values in the order of its parameters, which are
// bound by position. The filter is kept in FListed, so that Reload, a saved change and Export
// reuse exactly what is on screen.
void TForm10::List(const ChangeFilter& filter)
{
    QVariantList values;
    qryChanges->Close();
    qryChanges->SetSQL(ListStatement(filter, values));
    for (int i = 0; i < values.size(); ++i)
        qryChanges->Params(i)->Value = values[i];
    qryChanges->Open();
    FListed = filter;
    lblCount->SetCaption(QStringLiteral("共 %1 条变更记录").arg(qryChanges->RecordCount()));
}

void TForm10::btnFilterClick()
{
    List(Filter());
}

void TForm10::btnAllClick()
{
    edtFrom->SetText(QString());
    edtTo->SetText(QString());
    cmbKind->SetItemIndex(0);
    cmbDepartment->SetItemIndex(0);
    // An empty filter lists every change.
    List({});
}

void TForm10::btnSearchClick()
{
    const QString text = edtSearch->Text().trimmed();
    qryPeople->Close();
    qryPeople->SetSQL(
        QStringLiteral("select p.ID, p.工号, p.姓名, d.部门名 from 人员资料 p left join 部门管理 d on "
                       "d.ID = p.部门 where p.姓名 like :pattern escape '\\' or p.工号 like :pattern "
                       "escape '\\' order by p.工号, p.ID"));
    // The operator's text is a value, never a pattern: its own % and _ match themselves.
    QString escaped = text;
    // Backslashes are doubled first, so the escapes added for % and _ are not doubled again. For
    // example, 50%_a becomes %50\%\_a%, which matches that text anywhere in a name or a number.
    escaped.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    qryPeople->ParamByName(QStringLiteral("pattern"))->Value = u'%' + escaped + u'%';
    qryPeople->Open();
    // A search with exactly one match chooses that person without a click.
    if (qryPeople->RecordCount() == 1)
        grdPeopleCellClick();
}

// Reads the ID of qryPeople's current record. It does nothing when no search has run or nothing
// was found.
void TForm10::grdPeopleCellClick()
{
    if (!qryPeople->Active() || qryPeople->RecordCount() == 0)
        return;
    ChoosePerson(qryPeople->FieldByName(QStringLiteral("ID"))->Value().toLongLong());
}

// Choosing a person ends any change being recorded and drops what was typed for it.
void TForm10::ChoosePerson(qint64 person)
{
    FPerson = person;
    SetRecording(false);
    ShowPerson();
}

// Reads the number and name again, and asks for the department and the leaving date as they are
// now. A person with no department shows "无部门"; a valid leaving date shows the person as left, and
// anyone else shows as employed.
void TForm10::ShowPerson()
{
    if (FPerson.isNull()) {
        lblPerson->SetCaption(QStringLiteral("未选择人员"));
        lblStatus->SetCaption(QString());
        return;
    }
    const qint64 person = FPerson.toLongLong();
    TQuery query;
    query.Connection = db->acPer;
    query.SetSQL(QStringLiteral("select 工号, 姓名 from 人员资料 where ID=:id"));
    query.Params(0)->Value = person;
    query.Open();
    const PersonState state = CurrentState(*db->acPer, person);
    lblPerson->SetCaption(
        QStringLiteral("%1 %2：%3")
            .arg(query.FieldByName(QStringLiteral("工号"))->AsString(),
                 query.FieldByName(QStringLiteral("姓名"))->AsString(),
                 state.DepartmentName.isEmpty() ? QStringLiteral("无部门") : state.DepartmentName));
    const QDate left = LeftSince(*db->acPer, person);
    lblStatus->SetCaption(left.isValid() ? QStringLiteral("已于 %1 离职").arg(left.toString(Qt::ISODate))
                                         : QStringLiteral("在职"));
}

// Without a chosen person this raises, and nothing is listed.
void TForm10::btnHistoryClick()
{
    if (FPerson.isNull())
        throw EDatabaseError(QStringLiteral("请先查找并选择一个人员"));
    ChangeFilter filter;
    filter.Person = FPerson;
    List(filter);
}

// Show comes first, so OnShow's department load and first listing run before the person's own
// history replaces that list.
void TForm10::ShowPersonHistory(qint64 person)
{
    Show();
    ChoosePerson(person);
    btnHistoryClick();
}

// Forgets the chosen person and the search result. The change list is read again only if one was
// shown before, with the same filter.
void TForm10::Reload()
{
    FPerson = QVariant();
    SetRecording(false);
    ShowPerson();
    qryPeople->Close();
    if (qryChanges->Active())
        List(FListed);
}

// Leaving the recording state clears the before value, the new value, the reason and the date. The
// final ChangeKindChosen sets which editor is visible for either state.
void TForm10::SetRecording(bool recording)
{
    FRecording = recording;
    for (QWidget* control : std::initializer_list<QWidget*>{cmbChangeKind, edtDate, cmbNewDepartment,
                                                            edtNewValue, edtReason, btnSave, btnCancelChange})
        control->setEnabled(recording);
    btnNew->setEnabled(!recording);
    if (!recording) {
        lblBefore->SetCaption(QString());
        edtNewValue->SetText(QString());
        edtReason->SetText(QString());
        edtDate->SetText(QString());
    }
    ChangeKindChosen();
}

// The new-value edit can be typed in only for a title or job-type change. For leaving or returning
// it just shows the fixed new state, opposite to the one shown as before.
void TForm10::ChangeKindChosen()
{
    const QString kind = cmbChangeKind->Text();
    cmbNewDepartment->setVisible(kind == Transfer());
    edtNewValue->setVisible(kind != Transfer());
    edtNewValue->setEnabled(FRecording && (kind == NewTitle() || kind == NewJobType()));
    if (!FRecording || FPerson.isNull())
        return;
    // The current value, read now: another window may have changed it since the person was chosen.
    const PersonState state = CurrentState(*db->acPer, FPerson.toLongLong());
    if (kind == Transfer()) {
        lblBefore->SetCaption(state.DepartmentName.isEmpty() ? QStringLiteral("无部门")
                                                             : state.DepartmentName);
        // Preselects the person's current department. When no entry matches, the combo keeps
        // whatever it had.
        for (std::size_t i = 0; i < FDepartments.size(); ++i)
            if (state.Department.isValid() && FDepartments[i].ID == state.Department.toLongLong())
                cmbNewDepartment->SetItemIndex(int(i));
    } else if (kind == NewTitle()) {
        lblBefore->SetCaption(state.Title);
        edtNewValue->SetText(state.Title);
    } else if (kind == NewJobType()) {
        lblBefore->SetCaption(state.JobType);
        edtNewValue->SetText(state.JobType);
    } else {
        lblBefore->SetCaption(kind == Leaving() ? QStringLiteral("在职") : QStringLiteral("离职"));
        edtNewValue->SetText(kind == Leaving() ? QStringLiteral("离职") : QStringLiteral("在职"));
    }
}

// Writes what the archive window holds typed but not posted first, so the before values read below
// include it. The departments are reloaded, and today's date is filled in ISO form.
void TForm10::btnNewClick()
{
    if (FPerson.isNull())
        throw EDatabaseError(QStringLiteral("请先查找并选择一个人员"));
    // What the archive window holds typed but not written is the person's current value.
    Form4->PostPendingChange();
    LoadDepartments();
    SetRecording(true);
    edtDate->SetText(QDate::currentDate().toString(Qt::ISODate));
    cmbChangeKind->setFocus();
}

// Title and JobType both take the one edit's text, since a single edit serves both kinds. The
// department stays unset when no entry is chosen or the index is out of range.
PersonState TForm10::After() const
{
    PersonState after;
    const int department = cmbNewDepartment->ItemIndex();
    if (department >= 0 && department < int(FDepartments.size()))
        after.Department = FDepartments[std::size_t(department)].ID;
    after.Title = edtNewValue->Text().trimmed();
    after.JobType = edtNewValue->Text().trimmed();
    return after;
}

// Only EDatabaseError is caught here: its first line is shown and the form stays open for
// correction. The operator is stored as the account name of the logged-in row, or empty when that
// row no longer exists.
void TForm10::btnSaveClick()
{
    if (!FRecording || FPerson.isNull())
        return;
    try {
        const QDate date = TypedDate(edtDate->Text(), QStringLiteral("日期"));
        if (!date.isValid())
            throw EDatabaseError(QStringLiteral("请填写变更日期"));
        Form4->PostPendingChange();
        PersonnelChange change =
            Prepare(*db->acPer, FPerson.toLongLong(), cmbChangeKind->Text(), date, After());
        change.Reason = edtReason->Text().trimmed();
        TQuery account;
        account.Connection = db->acPer;
        account.SetSQL(QStringLiteral("select 账号 from 管理员 where ID=:id"));
        account.Params(0)->Value = Form1->LoggedInAccount();
        account.Open();
        change.Operator = account.RecordCount() > 0 ? account.Fields(0)->AsString() : QString();
        Apply(*db->acPer, change);
    } catch (const EDatabaseError& error) {
        Form1->bsSkinMessage1->MessageDlg(error.Message().section(u'\n', 0, 0), mtError, {mbOK}, 0);
        return;
    }
    // After a change is applied, the form closes, the person's labels and the list are read again,
    // and the archive window is told.
    SetRecording(false);
    ShowPerson();
    List(FListed);
    // The people found show the new department too, the same person current.
    if (qryPeople->Active()) {
        qryPeople->Close();
        qryPeople->Open();
        // Reopening the search moves to its first row; Locate makes the same person current again.
        qryPeople->Locate(QStringLiteral("ID"), FPerson);
    }
    Form4->PersonChanged();
}

void TForm10::btnCancelChangeClick()
{
    SetRecording(false);
}

void TForm10::btnExportXlsxClick()
{
    Export(true);
}

void TForm10::btnExportCsvClick()
{
    Export(false);
}

// Suggests a file beside the database. The worker gets the connection string and opens its own
// connection to read the listed changes. The finished callback then shows the count written, the
// first error, or that the export was cancelled.
void TForm10::Export(bool xlsx)
{
    const QString suggested =
        QFileInfo(db->acPer->DatabasePath())
            .absoluteDir()
            .filePath(xlsx ? QStringLiteral("人事变更.xlsx") : QStringLiteral("人事变更.csv"));
    const QString file =
        ChooseFile(xlsx ? QStringLiteral("导出 XLSX") : QStringLiteral("导出 CSV"), suggested,
                   xlsx ? QStringLiteral("XLSX (*.xlsx)") : QStringLiteral("CSV (*.csv)"));
    if (file.isEmpty())
        return;
    // A copy is taken, so a list shown while the export runs does not change what it writes.
    const ChangeFilter filter = FListed;
    lblReport->SetCaption(QStringLiteral("正在导出……"));
    FWork->Start(
        db->acPer->ConnectionString,
        [filter, file, xlsx](TConnection& connection, const WorkProgress& progress) {
            const ExportSheet sheet = ReadSheet(connection, filter);
            if (xlsx)
                PeopleExport::WriteXlsx({sheet}, file, progress);
            else
                PeopleExport::WriteCsv(sheet, file, progress);
            return QStringLiteral("已导出 %1 条到“%2”").arg(sheet.RowCount()).arg(QFileInfo(file).fileName());
        },
        [this](const QString& report, const QString& error, bool cancelled) {
            lblReport->SetCaption(cancelled         ? QStringLiteral("导出已取消")
                                  : error.isEmpty() ? report
                                                    : QStringLiteral("导出失败：%1").arg(error));
        });
}

// True while an export started here is still running.
bool TForm10::Busy() const
{
    return FWork->Busy();
}

void TForm10::WaitForWork()
{
    // Blocks until the running export, if any, has finished.
    FWork->Wait();
}
