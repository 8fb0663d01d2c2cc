#pragma once
// The data of the package report "Metas e Indicadores de Performance" (rpGestaoEncontro,
// TfrmRelatorioGestaoEncontro): the goal and the chosen meetings with their tasks and
// lessons, read for the company; and the meetings the user chooses from.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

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

// The package's meetings to choose from (:GestaoEncontroID, bound :EmpresaID):
// GestaoEncontroEncontroID, EncontroNum, Data, Tema, by number.
QString SqlEncontrosParaRelatorio();
