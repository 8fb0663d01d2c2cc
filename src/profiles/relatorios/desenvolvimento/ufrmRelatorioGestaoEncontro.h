#pragma once
// The package report "Metas e Indicadores de Performance" (rpGestaoEncontro): the goal
// (title, target date, total steps, days left, objective) at the top of every page, then
// each chosen meeting with its theme, date, steps and details, its tasks (ticked box when
// done) and its lessons. Never shown itself: creating it prints.
//
//   TfrmRelatorioGestaoEncontro r(this, GestaoEncontroID, {encontro1, encontro3});
#include "platform/report/Preview.h"
#include "RelatorioGestaoEncontro.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class TfrmRelatorioGestaoEncontro : public QObject {
    Q_OBJECT
public:
    // Encontros: the keys of the chosen meetings (bound as parameters). Errors are shown
    // ("Aviso"); nothing is printed then.
    TfrmRelatorioGestaoEncontro(QWidget* AOwner, int GestaoEncontroID, const QList<int>& Encontros);
    ~TfrmRelatorioGestaoEncontro() override;

    platform::report::PreviewWindow* previa() const { return m_previa; }

    static std::unique_ptr<platform::report::Report> rpGestaoEncontro(const DadosRelatorioGestaoEncontro& Dados, const QImage& Logo);

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
