#pragma once
// The career-plan detail of chosen job titles: each title with its levels (the lowest
// first), under each level the functions linked to it with their C, H and R counts, and the
// responsibilities, skills and knowledge chosen for the level (each knowledge item with the
// specialist items chosen for the level under it). The report "rptPlanoCarreira" starts
// each title on a new page; "rptPlanoCarreiraAgrupado" runs them one after another.
#include "platform/db/Database.h"
#include "platform/report/Report.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QVariantList>

#include <memory>

namespace carreira {

struct OpcoesDetalhePlano {
    bool MostrarConhecimentos = true;
    bool MostrarHabilidades = true;
    bool MostrarResponsabilidades = true;
};

// The rows of the report, keyed by their parent, each list in its print order.
struct DetalhePlanoCarreira {
    QString Familia; // of the first title in name order
    QList<QVariantList> Titulos;                          // TituloID, Titulo
    QHash<qint64, QList<QVariantList>> Niveis;            // by title: TituloPlanoCarreiraID, Nivel, SalarioInicio, Mes, SalarioFim, MesFim
    QHash<qint64, QList<QVariantList>> Funcoes;           // by level: TituloAreaAtividadeID, Funcao, TotalConhecimento, TotalHabilidade, TotalResponsabilidade
    QHash<qint64, QList<QVariantList>> Responsabilidades; // by link: Descricao
    QHash<qint64, QList<QVariantList>> Habilidades;       // by link: Descricao
    QHash<qint64, QList<QVariantList>> Conhecimentos;     // by link: AreaAtividadeCHAGenericoID, Descricao
    QHash<QPair<qint64, qint64>, QList<QVariantList>> Especialistas; // by (level, AreaAtividadeCHAGenericoID): Descricao
};

// The report's choices: the company's titles (bound :EmpresaID) that are not hidden and have a
// level; TituloID, FamiliaID, Codigo, Titulo.
QString SqlCargosComPlano();
// The company's families with such a title, in Portuguese order of name.
struct FamiliaComPlano {
    qint64 FamiliaID = 0;
    QString Nome;
};
QList<FamiliaComPlano> FamiliasComPlano(platform::db::Database& db, qint64 EmpresaID);

// The data of the company's titles whose ids are in Titulos (others are ignored); the lists
// whose option is off stay empty.
DetalhePlanoCarreira CarregaDetalhePlanoCarreira(platform::db::Database& db, qint64 EmpresaID, const QList<qint64>& Titulos,
                                                 const OpcoesDetalhePlano& Opcoes);

// rptPlanoCarreira (PorPagina) or rptPlanoCarreiraAgrupado.
std::unique_ptr<platform::report::Report> RelatorioDetalhePlanoCarreira(const DetalhePlanoCarreira& Dados, const QImage& Logo,
                                                                        bool PorPagina);

} // namespace carreira
