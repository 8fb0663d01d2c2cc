#pragma once
// The package report "Metas e Indicadores de Performance" (rpGestaoEncontro): the goal
// (title, target date, total steps, days left, objective) at the top of every page, then
// each chosen meeting with its theme, date, steps and details, its tasks (ticked box when
// done) and its lessons. Never shown itself: creating it prints.
//
//   TfrmRelatorioGestaoEncontro r(this, GestaoEncontroID, {encontro1, encontro3});
#include "platform/report/Preview.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace platform::db {
class Database;
}

struct EncontroDoRelatorio {
    int EncontroNum = 0;
    QString Tema;
    QDate Data;
    int Passos = 0;
    QString Detalhes;
    QList<QPair<bool, QString>> Tarefas;   // done, text
    QStringList Licoes;
};

struct DadosRelatorioGestaoEncontro {
    QString Titulo;
    QDate DataMeta;
    int TotalPassos = 0;
    int DiasRestam = 0;   // calendar days from today to the target date (negative when past)
    QString Objetivo;
    QList<EncontroDoRelatorio> Encontros;   // by number
};

// "Vence Hoje!", "Venceu há 5 dia(s)" or "12 dia(s)".
QString calcDiasRestam(int DiasRestam);

// The package of the company with the chosen meetings of it (others are left out), on the
// day Hoje. Raises platform::Error when the package is not of the company.
DadosRelatorioGestaoEncontro LeRelatorioGestaoEncontro(platform::db::Database& db, qint64 EmpresaID, int GestaoEncontroID,
                                                       const QList<int>& Encontros, const QDate& Hoje);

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
