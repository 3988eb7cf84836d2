// Settings that ask for a feature the controls do not have are refused when set.
#include "NotBuiltCases.h"
#include "bsSkinComboBox.h"
#include "bsSkinGrids.h"
#include "bsSkinTreeView.h"

TEST(NotBuilt, ControlsRefuseWhatTheyDoNotHaveAndKeepTheirSetting)
{
    TbsSkinComboBox combo;
    TbsSkinTreeView tree;
    TbsSkinCustomGrid grid;
    // The grid's starting options are kept so the refused call can be checked to leave all of them
    // as they were, not only the refused flag.
    const TGridOptions gridOptions = grid.Options();
    ExpectRefused({
        {"combo box edit style", [&] { combo.SetStyle(bscbEditStyle); }, "edit style",
         [&] { return combo.Style() == bscbFixedStyle; }, [&] { combo.SetStyle(bscbFixedStyle); }},
        {"tree view items drawn from the skin", [&] { tree.SetDrawSkin(true); }, "DrawSkin",
         [&] { return !tree.DrawSkin(); }, [&] { tree.SetDrawSkin(false); }},
        {"grid thumb tracking",
         [&] {
             // goVertLine is asked for together with goThumbTracking. Because the check compares
             // the whole set, the request is expected to be refused as a whole.
             grid.SetOptions(TGridOptions({goVertLine, goThumbTracking}));
         },
         "goThumbTracking", [&] { return grid.Options() == gridOptions; },
         [&] {
             // This call asks for the same set with goEditing in place of goThumbTracking.
             grid.SetOptions(TGridOptions({goVertLine, goEditing}));
         }},
    });
}
