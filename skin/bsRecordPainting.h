// Painting a control record's part and building its window region from the repository's pictures.
#pragma once

#include "bsPaintParts.h"

#include <QImage>
#include <QRegion>

class TbsSkinData;
class TbsDataSkinCustomControl;

// The repository's active picture AIndex; a null image (so nothing is drawn) without a
// repository, for an index outside the active picture list and for an empty picture.
QImage ActivePictureImage(const TbsSkinData* ASkinData, int AIndex);
// The same picture for painting at ARatio: the skin's picture drawn at the scale that serves the
// ratio, with that scale as its device pixel ratio, where the repository has one of the 1x
// picture's size multiplied by the scale (TbsSkinData::ScaledPictures); else the 1x picture.
QImage ActivePictureImage(const TbsSkinData* ASkinData, int AIndex, qreal ARatio);

// Paints ALook (SkinRect or one of the record's other state rectangles, all of SkinRect's size)
// of the record's picture into B at AW x AH with the primitive of the record's resize mode. At a
// ratio the repository has a scaled picture for, B covers AW x AH in device pixels painted from
// that picture, with the scale as its device pixel ratio; otherwise it is the 1x painting.
void PaintControlPart(const TbsSkinData* ASkinData, const TbsDataSkinCustomControl& ARecord,
                      const TRect& ALook, QImage& B, int AW, int AH, bool DrawClient, qreal ARatio = 1);

// The window region of a control of AW x AH from the record's mask picture; no region (an empty
// QRegion, meaning "no mask") when the record has no usable mask picture or no part.
QRegion ControlRegion(const TbsSkinData* ASkinData, const TbsDataSkinCustomControl& ARecord, int AW, int AH);
