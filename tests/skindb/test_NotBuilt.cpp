// Settings that ask for a feature the data-aware controls do not have are refused when set.
#include "NotBuiltCases.h"
#include "bsDBGrids.h"
#include "bsSkinDBMemo.h"

TEST(NotBuilt, DataControlsRefuseWhatTheyDoNotHaveAndKeepTheirSetting)
{
    TbsSkinDBGrid grid;
    TbsSkinDBMemo memo;
    const TbsDBGridOptions gridOptions = grid.Options();
    ExpectRefused({
        {"data grid multiple selection",
         [&] {
             grid.SetOptions(TbsDBGridOptions({dgTitles, dgMultiSelect}));
         },
         "dgMultiSelect", [&] { return grid.Options() == gridOptions; },
         [&] {
             grid.SetOptions(TbsDBGridOptions({dgTitles, dgRowSelect}));
         }},
        {"memo without AutoDisplay", [&] { memo.SetAutoDisplay(false); }, "AutoDisplay",
         [&] { return memo.AutoDisplay(); }, [&] { memo.SetAutoDisplay(true); }},
    });
}
