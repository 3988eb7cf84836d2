// Picking the program's embedded skin by palette and scale.
#include "EmbeddedSkin.h"

QList<double> EmbeddedSkinScales()
{
    return {1.5, 2.0};
}

// Exact comparison suffices because 1.0, 1.5 and 2.0 are exactly representable doubles.
QByteArray EmbeddedScaledSkinData(bool ADark, double AScale)
{
    if (AScale == 1.0)
        return ADark ? EmbeddedDarkSkinData() : EmbeddedSkinData();
    if (AScale == 1.5)
        return ADark ? EmbeddedDarkSkinData1_5x() : EmbeddedSkinData1_5x();
    if (AScale == 2.0)
        return ADark ? EmbeddedDarkSkinData2x() : EmbeddedSkinData2x();
    // Any other scale, such as 1.25, returns an empty array.
    return {};
}
