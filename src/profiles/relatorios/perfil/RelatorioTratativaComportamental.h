#pragma once
// The behavioural-treatment report of one profile analysis: the full report ("Tratativa":
// how to lead, motivate and hand tasks to the person) and the profile summary ("Resumo do
// Perfil": the person, the general summary and a flexibility tip for each extreme factor).
//
//   const tratativa::Dados d = tratativa::Carrega(banco, ColaboradorID, HistoricoAPRID, TCReferencia, EmpresaID);
//   platform::report::preview(*tratativa::Relatorio(d, Resumo));
//
// The analysis' texts come from the team-profile pattern of its reference key
// (EquipeNexica), the standard treatment texts from the first row of
// TratativaComportamental, the tips from FatorPIF; which text each section prints is
// written down in docs/rules/profiles.md. EmpresaID 0 reads the person and the analysis
// without a company and heads the report "Análise do Perfil Real".
#include "profiles/MotorCompatibilidade.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

class TdmNexum;
namespace platform::db {
class Database;
}
namespace platform::report {
class Report;
}

namespace tratativa {

// The standard treatment texts (one row of TratativaComportamental).
struct TextosPadrao {
    QString InovacaoAltoR, InovacaoBaixoR, PassarTarefaGeneralista, PassarTarefaEspecialista, ReferenciaPlanejador,
        ReferenciaInovador, FollowUpLivre, FollowUpPreocupado;
};

// The analysis with its team-profile texts; absent when nothing matched.
struct Analise {
    FatoresPerfil Fatores;
    QDateTime RealizadoEm;
    std::optional<int> ECP, ENS, ED;
    QString ResumoGeralResumido, AspectoRiscoResumido, EstiloLideranca, Motivadores, Desmotivadores, FormasMotivar;
    TextosPadrao Textos;
};

struct Dados {
    QString Empresa;        // "Empresa", or "Análise do Perfil Real" without a company
    QString RazaoSocial;    // the company's, empty without one
    QString Nome, Email, Telefone;
    QImage Foto;            // null when the person has none
    std::optional<Analise> analise;
    QString FlexA, FlexC, FlexE, FlexR;   // the summary's tips
};

// True when A and R are at most 2 apart (the profile is locked).
bool calcTravado(int A, int R);
// The tip of one factor: the Risco text of "+X" from 17 up, of "-X" from -17 down, else
// empty (also when the table has no such row). Riscos: Fator ("+A") -> Risco.
QString DicaFlexibilidade(QChar Fator, int Valor, const QHash<QString, QString>& Riscos);

// Reads what the report prints; EmpresaID 0 reads without a company. A person or an
// analysis that does not match leaves those parts empty.
Dados Carrega(platform::db::Database& banco, int ColaboradorID, int HistoricoAPRID, const QString& TCReferencia,
              int EmpresaID);

std::unique_ptr<platform::report::Report> Relatorio(const Dados& dados, bool Resumo);

// An analysis of the company with its person and its team reference key (empty when no
// pattern matches or the profile module is absent); another company's analysis raises
// platform::Error.
struct AnaliseDaEmpresa {
    int ColaboradorID = 0;
    QString Nome;
    QString TCReferencia;
};
AnaliseDaEmpresa LeAnaliseDaEmpresa(platform::db::Database& banco, TdmNexum* nexum, int EmpresaID,
                                                   int HistoricoAPRID);

// The PDF of the mailing: the private temporary folder, "RP-" (summary) or "TR-" (full
// report), the name without accents, blanks or anything unsafe for a path, ".pdf".
QString NomeArquivoPdf(bool Resumo, const QString& Nome);

} // namespace tratativa
