#pragma once
// "Compatibilidade Perfil vs Função": one person's latest profile analysis in the company
// set against every ideal option of one function: the analysis' readings (decision style,
// energy, morale, use of potential, locking, and orientation, style and follow-up against
// the ideal profile), then per option its score and, per factor, the situation, the
// intensity and the person's word with its index text.
//
// Any screen prints it for a person and a function of the session company:
//   ImprimeCompatibilidadePerfilFuncao(this, ColaboradorID, AreaAtividadeID);
// which checks the user's access to the report, reads the data, opens the preview and
// shows any failure in an "Aviso" box. The scores come from dmNexum (the same latest
// analysis of the same company); an option without a score prints "-".
#include "profiles/MotorCompatibilidade.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QWidget;
class TdmNexum;
namespace platform::db {
class Database;
}
namespace platform::report {
class PreviewWindow;
class Report;
}

namespace compatibilidade {

// The person's latest analysis in the company (values that are missing stay empty).
struct Analise {
    QDateTime RealizadoEm;
    FatoresPerfil Fatores;
    double IF_A = 0, IF_C = 0, IF_E = 0, IF_R = 0;
    std::optional<int> ECP, ENS, ED, EDMAX, EDMIN;
};

// One ideal option with its score (none: the option could not be scored).
struct Opcao {
    int Numero = 0;
    FatoresPerfil Ideal;
    std::optional<double> Pontuacao;
};

// One ideal profile of the function with its type words and its options.
struct PerfilIdeal {
    QString ATipoPos, ATipoNeg, CTipoPos, CTipoNeg, ETipoPos, ETipoNeg, RTipoPos, RTipoNeg;
    QList<Opcao> Opcoes;
};

struct Dados {
    QString RazaoSocial;        // of the company
    QImage Logo;                // the company's logo; null when it has none
    QString Nome;               // the person's name
    QImage Foto;                // null when the person has none
    QString Cargo;              // the person's current job title
    std::optional<Analise> analise;
    QString Area;               // the function
    // The words of the function's (first) ideal profile the person's words are compared with.
    QString Orientacao, Estilo, FollowUp;
    QList<PerfilIdeal> Perfis;
};

// The readings of the analysis as the report prints them.
struct LeiturasAnalise {
    QString Data;               // dd/MM/yyyy of RealizadoEm
    QString Decisao, Energia, Moral, Aproveitamento, Travamento;
    QString Orientacao, Estilo, FollowUp;   // "OK" / "Não Compatível"
};
LeiturasAnalise LeAnalise(const Analise& analise, const QString& OrientacaoIdeal, const QString& EstiloIdeal,
                          const QString& FollowUpIdeal);

// One factor of the person against one option.
struct LeituraFator {
    QString Situacao;           // "OK" / "Não Compatível"
    QString Intensidade;        // "Normal", "Muito Intenso", "Pouca Intensidade", "Nulo"
    QString Perfil;             // the person's factor word followed by its index text
    bool Fundamental = false;   // a type word of the factor is exactly "Fundamental"
};
struct LeiturasOpcao {
    QString Opcao;              // the option number
    QString Compatibilidade;    // "93,23 %", or "-" without a score
    LeituraFator A, C, E, R;
};
LeiturasOpcao LeOpcao(const Analise& analise, const PerfilIdeal& perfil, const Opcao& opcao);

// Reads everything the report prints, of the company only; nothing when the person or the
// function is not of the company. Scores through dmNexum (none without it).
std::optional<Dados> Carrega(platform::db::Database& banco, TdmNexum* nexum, int EmpresaID, int ColaboradorID,
                             int AreaAtividadeID);

// The report itself (the logo on the left of the header when the company has one).
std::unique_ptr<platform::report::Report> Relatorio(const Dados& dados);

} // namespace compatibilidade

// The plain entry point of every screen: the compatibility of the person with the function
// in the session company, in the report preview. Null when the user may not open the report,
// or when it failed (the failure was shown).
platform::report::PreviewWindow* ImprimeCompatibilidadePerfilFuncao(QWidget* dono, int ColaboradorID, int AreaAtividadeID);

// The company's functions whose ideal profile the customer validated (Area, AreaAtividadeID;
// bound :EmpresaID), for choosing the report's function.
QString SqlFuncoesValidadas();
// How many profile analyses the person has in the company (the report needs one).
int QtdAnalisesColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);
