// The personnel-changes window "人事变更": the history of transfers, titles, job types, leaving and
// returning, filtered and exported, and a new change recorded for a person found by name or 工号.
#pragma once

#include "PersonnelChanges.h"
#include "TForm.h"

#include <QVariant>
#include <functional>
#include <vector>

class TBackgroundWork;
class TDataSource;
class TQuery;
class TbsSkinButton;
class TbsSkinComboBox;
class TbsSkinDBGrid;
class TbsSkinEdit;
class TbsSkinForm;
class TbsSkinGroupBox;
class TbsSkinStdLabel;

class TForm10 : public TForm {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);

    TbsSkinForm* bsSkinForm1 = nullptr;

    TbsSkinGroupBox* grpFilter; // 筛选
    TbsSkinEdit* edtFrom;
    TbsSkinEdit* edtTo;
    TbsSkinComboBox* cmbKind;
    TbsSkinComboBox* cmbDepartment;
    TbsSkinButton* btnFilter; // 查询
    TbsSkinButton* btnAll;    // 全部
    TbsSkinDBGrid* grdChanges;
    TbsSkinStdLabel* lblCount;

    TbsSkinGroupBox* grpPerson; // 人员
    TbsSkinEdit* edtSearch;
    TbsSkinButton* btnSearch; // 查找
    TbsSkinDBGrid* grdPeople;
    TbsSkinStdLabel* lblPerson;
    TbsSkinStdLabel* lblStatus;
    TbsSkinButton* btnHistory; // 本人记录

    TbsSkinGroupBox* grpRecord; // 记录变更
    TbsSkinComboBox* cmbChangeKind;
    TbsSkinEdit* edtDate;
    TbsSkinStdLabel* lblBefore;
    TbsSkinComboBox* cmbNewDepartment;
    TbsSkinEdit* edtNewValue;
    TbsSkinEdit* edtReason;
    TbsSkinButton* btnNew;          // 新建
    TbsSkinButton* btnSave;         // 保存
    TbsSkinButton* btnCancelChange; // 取消

    TbsSkinButton* btnExportXlsx;
    TbsSkinButton* btnExportCsv;
    TbsSkinStdLabel* lblReport;
    TbsSkinButton* btnClose;

    TQuery* qryChanges;
    TDataSource* dsChanges;
    TQuery* qryPeople;
    TDataSource* dsPeople;

    // The file the operator picks for an export; empty when they choose none. Tests answer for the
    // operator.
    std::function<QString(const QString& caption, const QString& suggested, const QString& filter)>
        ChooseFile;

    // Shows the window on the history of one person, chosen as the person of a new change.
    void ShowPersonHistory(qint64 person);
    // Reads the list shown again and lets go of the chosen person, after the whole database changed
    // underneath (a restore, an import).
    void Reload();

    void btnFilterClick();
    void btnAllClick();
    void btnSearchClick();
    void grdPeopleCellClick();
    void btnHistoryClick();
    // Starts a change of the chosen person: the current value filled in, today's date.
    void btnNewClick();
    // Writes the change and the person's record; the archive shows the new value.
    void btnSaveClick();
    void btnCancelChangeClick();
    void btnExportXlsxClick();
    void btnExportCsvClick();

    // The filter the editors describe now; raises EDatabaseError for a date that is not one.
    PersonnelChanges::ChangeFilter Filter() const;
    bool Busy() const;
    void WaitForWork();

private:
    struct DepartmentChoice {
        qint64 ID;
        QList<qint64> WithBelow;
    };
    // Lists the history as filter says.
    void List(const PersonnelChanges::ChangeFilter& filter);
    // Fills the department lists from the archive's tree, each department indented under its parent.
    void LoadDepartments();
    void ChoosePerson(qint64 person);
    void ShowPerson();
    void SetRecording(bool recording);
    void ChangeKindChosen();
    void Export(bool xlsx);
    PersonnelChanges::PersonState After() const;

    TBackgroundWork* FWork;
    std::vector<DepartmentChoice> FDepartments; // the items of cmbDepartment after "全部部门"
    PersonnelChanges::ChangeFilter FListed;
    QVariant FPerson; // the chosen person's key
    bool FRecording = false;
};

extern TForm10* Form10;
