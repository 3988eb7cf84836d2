// The skin link of the controls that wrap a Qt text widget (edit, memo): the repository, the
// object name and the default font, with the same lookup and change handling as every skinned
// control.
#pragma once

#include "bsSkinLink.h"

#include <utility>

template <class Base> class TbsSkinLinked : public Base, public TbsSkinSurface {
public:
    template <class... Args>
    explicit TbsSkinLinked(const QString& skinDataName, Args&&... args)
        : Base(std::forward<Args>(args)...), FLink(skinDataName)
    {
        this->setFont(FDefaultFont);
    }

    TbsSkinData* SkinData() const { return FLink.SkinData(); }
    QString SkinDataName() const { return FLink.SkinDataName(); }
    int SkinIndex() const { return FLink.Index(); }
    TbsSkinLink& SkinLink() override { return FLink; }

    virtual void GetSkinData() { FLink.Lookup(); }
    void ChangeSkinData() override
    {
        GetSkinData();
        if (SkinIndex() == -1)
            this->setFont(FDefaultFont);
        this->update();
    }

protected:
    void DefaultLookFontChanged() override
    {
        if (SkinIndex() == -1)
            this->setFont(FDefaultFont);
    }

    TbsSkinLink FLink;
};
