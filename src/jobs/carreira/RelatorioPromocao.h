#pragma once
// The promotion evaluation sheet of a career-plan level ("Avaliação de Promoção"): the
// company logo between two rules, the job title and the level, blank lines for the
// evaluated person, the date and the evaluator, then "Critérios", one line with a tick box
// per experience the level requires, and "Página: n / total" at the foot of every page.
#include "platform/report/BandReport.h"

#include <QImage>
#include <QStringList>

#include <memory>

class QWidget;
namespace platform::report {
class PreviewWindow;
}

// The layout alone; a null logo prints no picture.
std::unique_ptr<platform::report::BandReport> RelatorioPromocao(const QImage& Logo, const QString& Cargo,
                                                                const QString& Plano, const QStringList& Criterios);
// Reads the session company's logo (without one, no picture: the preview says so) and shows
// the sheet in the preview; answers the preview window.
platform::report::PreviewWindow* ImprimeRelatorioPromocao(const QString& Cargo, const QString& Plano,
                                                          const QStringList& Criterios, QWidget* parent = nullptr);
