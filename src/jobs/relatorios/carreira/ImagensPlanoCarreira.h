#pragma once
// The small pictures of the career-plan reports, drawn once: the arrow beside a listing's
// title, the placeholder of a person without a photo, and the yes and no marks.
#include <QImage>

QImage SetaPlanoCarreira();
QImage FotoPadraoPlanoCarreira();
QImage SimPlanoCarreira();
QImage NaoPlanoCarreira();
