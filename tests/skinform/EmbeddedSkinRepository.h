// A repository holding the skin the program carries, loaded from its embedded compressed form: the
// frame, menu and control tests check the figures of the skin that users see.
#pragma once

#include "EmbeddedSkin.h"
#include "bsCompressedStoredSkin.h"
#include "bsSkinData.h"

#include <memory>

inline std::unique_ptr<TbsSkinData> OurSkin()
{
    auto skin = std::make_unique<TbsSkinData>();
    TbsCompressedStoredSkin stored;
    stored.SetCompressedData(EmbeddedSkinData());
    skin->LoadCompressedStoredSkin(&stored);
    return skin;
}

// The program's skin with its scaled forms, as the program loads it; ASource replaces them.
inline std::unique_ptr<TbsSkinData> OurScaledSkin(const TbsScaledSkinSource& ASource = {})
{
    std::unique_ptr<TbsSkinData> skin = OurSkin();
    skin->SetScaledSkins(
        EmbeddedSkinScales(),
        ASource ? ASource : [](double AScale) { return EmbeddedScaledSkinData(false, AScale); });
    return skin;
}

// The skin drawn at AScale, loaded on its own: its records carry its own device-pixel rectangles.
inline std::unique_ptr<TbsSkinData> OurSkinDrawnAt(double AScale)
{
    auto skin = std::make_unique<TbsSkinData>();
    TbsCompressedStoredSkin stored;
    stored.SetCompressedData(EmbeddedScaledSkinData(false, AScale));
    skin->LoadCompressedStoredSkin(&stored);
    return skin;
}
