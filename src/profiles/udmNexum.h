#pragma once
// Profile data module (dmNexum): every screen asks here how compatible a person is with
// the ideal profile of a function, and for the team reference key of a profile. Created at
// start-up right after Tdm, lives for the whole run, works on Tdm's main connection (so it is
// called from the thread that owns that connection, the interface's).
//
// Scores are numbers: one per ideal option of the function, in ascending Opcao, each from
// 0 to 100 (-1 when an option could not be scored). An empty list means no score at all:
// the person has no analysis (or no pre-mapping) in that company, the function has no ideal
// option there, or something failed (logged, never shown: a screen treats it as "no score").
//
//   const QList<double> notas = dmNexum->PontuacoesCompatibilidade(AreaAtividadeID, ColaboradorID, EmpresaID);
//   for (int k = 0; k < notas.size(); ++k)   // notas[k] is option k + 1 …
//       if (notas[k] >= 80) …                // … when the options are numbered 1, 2, …
//   grade->setText(FormataPontuacao(notas.value(0)));   // "93,23"
//
// A screen that scores many people against one function reads the options once and scores
// each person's factors itself (no query per person for the ideal):
//   const QList<OpcaoPerfilIdeal> opcoes = dmNexum->LeOpcoesPerfilIdeal(AreaAtividadeID, EmpresaID);
//   const QList<double> notas = PontuaOpcoes(opcoes, fatoresDaPessoa);
//
// The original's text lists (CalculaCompatibilidadePerfil, CalculaCompatibilidadePerfilPreMapeamento:
// "93,23" per option) are a thin formatter over the numbers, for callers that want text.
//
// The team reference key (RetornaTCReferencia) looks the profile up among the patterns of
// the reference table EquipeNexica, read once on first use and kept; the match is a C++
// predicate with the meaning of the filter text MontaFiltroEquipeNexica writes.
//
// The words of the method and the readings of an analysis are in profiles/LeiturasPerfil.h
// (included here); the score engine in profiles/MotorCompatibilidade.h.
#include "platform/GlobalInstance.h"
#include "profiles/LeiturasPerfil.h"
#include "profiles/MotorCompatibilidade.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace platform::db {
class DataSet;
}

// ---- Values ------------------------------------------------------------------------------

// One ideal option of a function: its number, its ideal factors and the ideal type of each
// factor (from the type words of its ideal profile).
struct OpcaoPerfilIdeal {
    int Opcao = 0;
    FatoresPerfil Fatores;
    TiposFatores Tipos;
};

// A factor as stored in an analysis (text of a signed whole number, "12", "-5", " 0"):
// its value, or nothing for a null, empty or non-numeric text.
std::optional<int> LeFatorPerfil(const QVariant& Texto);
// The same for a factor that must be there: raises platform::Error naming the factor
// (Fator: "A", "C", "E", "R") and the text when it is not a whole number.
int LeFatorPerfilObrigatorio(const QVariant& Texto, const QString& Fator);
// The ideal type a type word names ("fundamental", "preferencial", "opcional"; blanks
// around and letter case ignored), or nothing for any other text.
std::optional<TipoFatorIdeal> LeTipoFatorIdeal(const QString& Palavra);

// The score of each option for the person, in the options' order.
QList<double> PontuaOpcoes(const QList<OpcaoPerfilIdeal>& Opcoes, const FatoresPerfil& Pessoa);

// A score as the system shows it: two decimals, Brazilian separators ("93,23", "1.000,00",
// "-1,00").
QString FormataPontuacao(double Pontuacao);
QStringList FormataPontuacoes(const QList<double>& Pontuacoes);

// ---- Team reference key -------------------------------------------------------------------

// One pattern of EquipeNexica: sign words "+", "-" or "média" per factor, relation words
// "A>C", "A<R", "E=R" … or "variável" (any relation), and its key.
struct PadraoEquipeNexica {
    QString TCReferencia;
    QString A, C, E, R;
    QString AC, AR, ER;
};

// The filter text over EquipeNexica for mode 1, 2 or 3 (empty for another mode), as the
// method writes it: "A ='+' and C ='-' and … and ( AR ='A>R' or AR = 'variável' )". Kept
// for whoever shows or records the criterion; the lookup uses AtendeFiltroEquipeNexica.
QString MontaFiltroEquipeNexica(int A, int C, int E, int R, int Modo);
// Whether a pattern passes that filter (false for another mode).
bool AtendeFiltroEquipeNexica(const PadraoEquipeNexica& Padrao, int A, int C, int E, int R, int Modo);
// The key over the given patterns, in their order: the one pattern of mode 1; else the one
// of mode 2; else the first of mode 3; empty when mode 3 finds none.
QString ProcuraTCReferencia(const QList<PadraoEquipeNexica>& Padroes, int A, int C, int E, int R);

// ---- The data module --------------------------------------------------------------------

class TdmNexum;
extern TdmNexum* dmNexum;

class TdmNexum : public QObject {
    Q_OBJECT
public:
    explicit TdmNexum(QObject* parent = nullptr);
    ~TdmNexum() override;

    // --- Compatibility (never throw; empty list = no score, failures logged) ---------------

    // The person's latest analysis (greatest RealizadoEm) in the company against each ideal
    // option of the function in that company.
    QList<double> PontuacoesCompatibilidade(int AreaAtividadeID, int ColaboradorID, int EmpresaID);
    // The same from the person's latest pre-mapping (greatest DataHora) in the company.
    QList<double> PontuacoesCompatibilidadePreMapeamento(int AreaAtividadeID, int ColaboradorID, int EmpresaID);

    // The same as texts ("93,23"). The pre-mapping variant works in the session company.
    QStringList CalculaCompatibilidadePerfil(int AreaAtividadeID, int ColaboradorID, int EmpresaID);
    QStringList CalculaCompatibilidadePerfilPreMapeamento(int AreaAtividadeID, int ColaboradorID);

    // --- Building blocks (throw platform::Error on a database failure) ---------------------

    // The ideal options of the function in the company, in ascending Opcao. A factor whose
    // two type words name no type keeps the type it had in the previous option; in the first
    // option it is fundamental. A word of the negative side wins over the positive side's.
    QList<OpcaoPerfilIdeal> LeOpcoesPerfilIdeal(int AreaAtividadeID, int EmpresaID);
    // The same for many functions in one read: every function asked, with its options (an
    // empty list for a function without any).
    QHash<int, QList<OpcaoPerfilIdeal>> LeOpcoesPerfisIdeais(const QList<int>& Areas, int EmpresaID);
    // The factors of the person's latest analysis in the company; nothing when there is none.
    // A factor that is not a whole number throws.
    std::optional<FatoresPerfil> LeUltimaAnalise(int ColaboradorID, int EmpresaID);
    // The factors of the person's latest pre-mapping in the company; nothing when none.
    std::optional<FatoresPerfil> LeUltimoPreMapeamento(int ColaboradorID, int EmpresaID);

    // --- Team reference key -----------------------------------------------------------------

    // The key of the profile, or empty when no pattern matches. A failure to read the
    // patterns throws platform::Error (and the next call tries again).
    QString RetornaTCReferencia(int A, int C, int E, int R);
    // The patterns of EquipeNexica in key order, read on the first call and kept: the table is
    // reference data that no session writes.
    const QList<PadraoEquipeNexica>& PadroesEquipeNexica();
    // Forgets the patterns; the next use reads them again.
    void DescartaEquipeNexica();

private:
    platform::GlobalInstance<TdmNexum> m_global{dmNexum, this};

    QList<double> pontua(bool PreMapeamento, int AreaAtividadeID, int ColaboradorID, int EmpresaID);

    std::optional<QList<PadraoEquipeNexica>> m_padroes;
    // The three reads of a score, prepared once per connection (statements, not data: every
    // call reads the rows again).
    struct Consultas;
    std::unique_ptr<Consultas> m_consultas;
};

// ---- Readings of an analysis on a dataset --------------------------------------------------

// Adds to a dataset of HistoricoAPR rows the calculated texts of each analysis:
// calcMapeadoEm ("Mapeado em " and the date in words), calcTCReferencia (dmNexum's key of the
// row's factors), calcEnergia, calcMoral, calcAproveitamento, calcDecisao (LeiturasPerfil.h,
// in the given variant). A reading whose values are missing is empty; so is the key of a row
// whose factors do not read, or when the patterns cannot be read (logged).
void AdicionaLeiturasAnalise(platform::db::DataSet& HistoricoAPR, VarianteLeitura Variante);
