// The shared settings of the record lists, and the skinned buttons and labels windows place.
#include "ControlFactory.h"

#include "bsDBGrids.h"
#include "bsDefaultLook.h"
#include "bsSkinCtrls.h"

void SetTabOrder(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void SetUpRecordGrid(TbsSkinDBGrid& grid, TDataSource* source, TbsSkinData* skin)
{
    grid.SetDataSource(source);
    grid.SetDefaultRowHeight(17);
    grid.SetUseSkinCellHeight(true);
    grid.SetGridLineColor(SysBtnFace());
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPointSize(8);
    grid.SetTitleFont(titleFont);
    grid.SetSkinData(skin);
    // Lists of hundreds of people need a bar to show where the operator is and to drag there.
    AttachSkinScrollBars(&grid, skin);
}

TbsSkinButton* CreateSkinButton(QWidget* parent, const char* name, TbsSkinData* skin, const QString& caption,
                                int left, int top, int width, std::function<void()> click)
{
    auto* button = CreateControl<TbsSkinButton>(parent, name, left, top, width, 25);
    button->SetCaption(caption);
    button->SetSkinData(skin);
    button->OnClick = std::move(click);
    return button;
}

TbsSkinStdLabel* CreateSkinLabel(QWidget* parent, const char* name, TbsSkinData* skin, const QString& caption,
                                 int left, int top)
{
    auto* label = CreateControl<TbsSkinStdLabel>(parent, name, left, top);
    label->SetCaption(caption);
    label->SetSkinData(skin);
    return label;
}
