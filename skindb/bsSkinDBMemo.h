// The data-aware memo: a skinned memo that shows one column of the current row and writes it back
// when the focus leaves.
#pragma once

#include "bsDBTextControl.h"
#include "bsSkinMemo.h"

class TbsSkinDBMemo : public TbsDBTextControl<TbsSkinMemo> {
    Q_OBJECT
public:
    explicit TbsSkinDBMemo(QWidget* parent = nullptr) : TbsDBTextControl(parent) {}

    // The column's text shows at once: every column of the data layer holds text. Not built: a
    // memo that shows a long column only when asked (false), refused with ENotBuilt.
    bool AutoDisplay() const { return true; }
    void SetAutoDisplay(bool value);

protected:
    void DataChange() override;
};
