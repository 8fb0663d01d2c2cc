#pragma once
// Pictures from outside (photos, logos) are bounded by their pixels as well as their
// bytes: a small file may declare a huge picture, which every display and report would
// decode again. The size is read from the file's header, nothing decoded; the program
// also caps what reading one picture may allocate (limitImageAllocation, at start-up).
//
//   if (!platform::ui::imageWithinLimits(bytes, "JPG")) recusa(…);
#include <QByteArray>
#include <QSize>
#include <QString>

namespace platform::ui {

inline constexpr int MaxImageSide = 4096;

// The size the picture declares in its header; invalid when the header does not read.
QSize declaredImageSize(const QByteArray& bytes, const char* format = nullptr);
// The declared size is valid and neither side passes MaxImageSide.
bool imageWithinLimits(const QByteArray& bytes, const char* format = nullptr);
// "A imagem tem 8000 × 4000 pixels; o tamanho máximo é 4096 × 4096 pixels."
QString imageTooLargeMessage(const QSize& size);
// Every picture read afterwards (QImage, QPixmap, QImageReader) may allocate at most what
// a picture of MaxImageSide × MaxImageSide in 32 bits needs; a larger one does not load.
void limitImageAllocation();

} // namespace platform::ui
