#pragma once
// The customer's validation of the ideal profiles of its functions: the rules the list and
// the detail forms share, apart from the widgets.
//
// An ideal profile (AreaAtividadePerfilIdeal) is released for validation by the method's
// analysts (PermitirValidar = 1) and then moves once: open → approved or rejected. A null
// flag counts as not set.
//
//   if (PertenceVisao(VisaoPerfilIdeal::Abertos, linha)) …
//   const FatorMostrado a = MostraFator('A', linha.value("ATipoPos"), linha.value("ATipoNeg"));
//   GravaValidacaoPerfilIdeal(db, {EmpresaID, PerfilID, UsuarioID, true, obs, agora});
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace platform::db {
class Database;
class Record;
}

// The three lists of "Selecionar por:".
enum class VisaoPerfilIdeal { Abertos = 0, Aprovados = 1, Reprovados = 2 };

// Open: released and not validated; approved and rejected: released, validated, and
// approved or not.
bool PertenceVisao(VisaoPerfilIdeal Visao, const QVariant& PermitirValidar, const QVariant& ValidadoCliente,
                   const QVariant& AprovadoCliente);
bool PertenceVisao(VisaoPerfilIdeal Visao, const platform::db::Record& Linha);

// How one factor of an ideal profile is shown: the type word of the side that counts, the
// signed factor code whose description the detail button opens ("+A", "-R"), and its
// picture: gold for "Fundamental", silver for "Preferencial" (exact words once trimmed);
// any other word has no picture and no description.
struct FatorMostrado {
    enum class Figura { Nenhuma, Ouro, Prata };
    QString Palavra;
    QString Codigo;
    Figura figura = Figura::Nenhuma;
    bool detalhe() const { return figura != Figura::Nenhuma; }
};
// A null positive-side word shows the negative side; a positive word with text shows the
// positive side; an empty or blank positive word shows the negative side.
FatorMostrado MostraFator(QChar Letra, const QVariant& TipoPos, const QVariant& TipoNeg);

// The customer's answer on one ideal profile.
struct ValidacaoPerfilIdeal {
    int EmpresaID = 0;
    int AreaAtividadePerfilIdealID = 0;
    int UsuarioID = 0;
    bool Aprovado = false;
    QString Observacao;         // stored as typed (an empty text stays empty, never null)
    QDateTime ValidadoNaData;   // the server's time of the validation
};
// Writes the validation in one statement, for an open profile of the company only; a
// profile validated meanwhile (by another desktop) or of another company is refused with
// platform::Error and nothing is written.
void GravaValidacaoPerfilIdeal(platform::db::Database& Banco, const ValidacaoPerfilIdeal& Validacao);

// ---- The statements of the ideal profile forms --------------------------------------------
// Each binds :EmpresaID (AbreDataSetEmpresa) and the keys it names.

// The company's ideal profiles with their family, function (names of the company's own
// only) and analyst names: the list of validation.
QString SqlPerfisIdeaisEmpresa();
// One ideal profile (:AreaAtividadePerfilIdealID) of the company with those names.
QString SqlPerfilIdeal();
// The options (PerfilIdealCargoID, Opcao) of an ideal profile (:AreaAtividadePerfilIdealID).
QString SqlOpcoesPerfilIdeal();
// One option's profile report (:PerfilIdealCargoID): PerfilIdealCargoID, Opcao, RelatorioPerfil.
QString SqlRelatorioOpcaoPerfilIdeal();
// The method's texts of one factor (:Fator), a reference table of every company.
QString SqlTextosFator();
