#pragma once
// Payroll data module: the INSS, IRRF and FGTS tables, the generated lines of a payslip
// (salary, INSS, benefits, IRRF), the FGTS of a base, the keys of the payslips to print,
// and the payslip as a whole: created, recomputed, saved and cancelled, each in one
// transaction. The arithmetic is in CalculoFolha.h; this module reads and writes.
// Created by the main window after the login, owned by it; one instance reached through
// dmFolhaPagamento. Every query is limited to the session's company (dm->EmpresaID).
#include "personnel/folha/CalculoFolha.h"
#include "platform/GlobalInstance.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>

#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace platform::db {
class Database;
}

class TdmFolhaPagamento;
extern TdmFolhaPagamento* dmFolhaPagamento;

// Where the payroll reads the month value of a variable benefit (tipo 3: Desconto, a
// percentage; 4: ValorDesconto, an amount). nullopt: the benefit has no value that month.
class FonteBeneficioVariavel {
public:
    virtual ~FonteBeneficioVariavel() = default;
    virtual std::optional<platform::Money> valorBeneficioVariavel(int mes, int ano, int tipo, int beneficioId) const = 0;
};

// One payslip row (FolhaPagamento) with its figures.
struct DadosFolha {
    qint64 FolhaPagamentoID = 0;
    int ColaboradorID = 0;
    QDate Referencia;
    int TituloID = 0;
    qint64 ColaboradorAdmissaoRescisaoID = 0;
    platform::Money SalarioBase;
    QString HashNum;
    folha::Holerite Figuras;
    bool Validado = false;
    bool Demissao = false;
    platform::Money AvisoPrevio;
    platform::Money MultaFGTS;
    platform::Money FeriasProporcional;
    platform::Money DecimoTerceiroProporcional;
    platform::Money Multa;
    platform::Money OutrosEncargos;
    QString Descricao;
    int UsuarioID = 0;
    QDateTime DataHoraRegistro;

    // The six termination costs added up (ColaboradorAdmissaoRescisao.ValorDemissao).
    platform::Money custoDemissao() const;
};

// A payslip open in the editor: its row, its lines ordered by code and the reference
// date the editor was opened with.
struct FolhaAberta {
    DadosFolha folha;
    std::vector<folha::LinhaFolha> linhas;
    QDate MesReferencia;
    // The date whose tables (INSS, IRRF, FGTS) value the payslip: its own reference date.
    QDate dataDasTabelas() const { return folha.Referencia.isValid() ? folha.Referencia : MesReferencia; }
};

// The salary of an employment period in force in a month: the period's salary, or, when
// it was adjusted after the month, the salary it had before that adjustment.
struct SalarioDoMes {
    platform::Money Salario; // as recorded: a month's or an hour's pay
    QString Tipo;            // "M" monthly, "H" hourly
    // The month's pay: the salary, or the hourly value × the monthly hours, to the cent.
    platform::Money mensal() const;
    // The salary line's reference: 30 (days) or the monthly hours.
    platform::Money referencia() const;
};

class TdmFolhaPagamento : public QObject {
    Q_OBJECT
public:
    // On the main data module's connection (dm).
    explicit TdmFolhaPagamento(QObject* owner = nullptr);
    TdmFolhaPagamento(platform::db::Database& db, QObject* owner = nullptr);
    ~TdmFolhaPagamento() override;

    // Loads the INSS and FGTS tables (read once per run; the IRRF brackets once per date
    // they are asked for, and again after this).
    void DataModuleCreate();

    // What a month without an INSS table does: value the INSS at 0 silently (a payslip
    // recomputed), tell it and value it at 0 (a new payslip), or tell it and refuse (a copy).
    enum class SemTabelaINSS { Zero, AvisaZero, Recusa };
    // The tables that value a payslip of the person dated `data`: the INSS brackets in
    // force then and their rule, the IRRF brackets valid then, the person's dependants and
    // the FGTS rate of the year. A missing IRRF or FGTS table is told, then platform::Abort.
    folha::TabelasDoMes tabelasDoMes(const QDate& data, int ColaboradorID, SemTabelaINSS semINSS);
    // The salary of the employment period (of the session's company) in force in the month
    // of `mes`; platform::Error when there is no such period.
    SalarioDoMes salarioDoMes(qint64 ColaboradorAdmissaoRescisaoID, const QDate& mes);
    // The salary `s` of the period as it was in the month of `mes`, before any adjustment
    // dated after that month.
    SalarioDoMes salarioAntesDosReajustes(qint64 ColaboradorAdmissaoRescisaoID, const QDate& mes, SalarioDoMes s);

    // The variable benefits' month values; none set: every month value is absent.
    void setFonteBeneficioVariavel(const FonteBeneficioVariavel* fonte) { m_fonteVariavel = fonte; }

    // --- generated lines (each statement on its own; callers hold the transaction) ---
    // The salary line: the month's pay, with 30 or the monthly hours as its reference.
    void insereSalario(qint64 FolhaPagamentoID, const SalarioDoMes& Salario);
    // The INSS line of a base by the table in force at the date. A missing table shows its
    // message and the line is still written, with 0.
    void insereINSS(const QDate& Referencia, qint64 FolhaPagamenID, platform::Money SalarioBase);
    void insereBeneficios(qint64 FolhaPagamentoID, int ColaboradorID, int Ano, int Mes);
    // Replaces the payslip's IRRF line (every line of that text) by the tax on the month's
    // gross taxable income after the INSS; answers the bracket's rate in percent, 0 without
    // a line. No brackets valid at the date: the message, then platform::Abort.
    platform::Money insereIRRF(const QDate& Data, qint64 FolhaPagamentoID, int ColaboradorID,
                               platform::Money Rendimento, platform::Money INSS);
    // FGTS rate of the year × the base. No row for the year: the message, then platform::Abort.
    platform::Money retornaValorFGTS(platform::Money SalarioBase, int Ano);
    // The employee's confirmed payslips whose Referencia lies in the period (both days
    // included), in key order.
    QList<qint64> retornaFolhaPagamentoIDRelatorioHolerite(int ColaboradorID, const QDate& ReferenciaInicio,
                                                          const QDate& ReferenciaFim);

    const std::vector<folha::FaixaINSS>& tabelaINSS() const { return m_inss; }

    // --- the payslip as a whole ---------------------------------------------------
    // A new payslip of the person for the month of MesReferencia (steps of the editor's
    // opening): row, salary, INSS, benefit and IRRF lines and every figure, written in one
    // transaction; any refusal shows its message, throws platform::Abort and leaves nothing.
    FolhaAberta criaFolha(int ColaboradorID, const QDate& MesReferencia);
    // The one read of a new payslip (bind :ColaboradorID, :EmpresaID, :Ultimo, the month's last
    // day): the person's periods of the company, each with the salary and type before its
    // first adjustment dated after the month, and the person's job title and dependants.
    static QString sqlPeriodosDaFolha();
    // A payslip of the session's company with its lines; platform::Error when there is none.
    FolhaAberta abreFolha(qint64 FolhaPagamentoID, const QDate& MesReferencia);
    std::vector<folha::LinhaFolha> carregaLinhas(qint64 FolhaPagamentoID);
    // recalculaTotais on the open payslip (in memory) with the tables of its date.
    void recalculaTotais(FolhaAberta& aberta);
    // Reloads the lines, recomputes them (the IRRF line replaced) and writes the lines and
    // the payslip's figures (not its confirmation nor its termination costs), all in one
    // transaction.
    void atualizaFolha(FolhaAberta& aberta);
    // A line of the catalogue or typed by hand joins the payslip, which is recomputed and
    // written in the same transaction.
    qint64 insereLancamento(FolhaAberta& aberta, const folha::LinhaFolha& linha);
    void excluiLancamento(FolhaAberta& aberta, qint64 FolhaPagamentoDetalheID);
    // Confirms the payslip: Validado, the first poster, every figure and the termination
    // costs (the lines' amounts are written whenever they change); with Demissao also
    // ValorDemissao of its employment period when that period has a termination date.
    // One transaction.
    void salvaFolha(FolhaAberta& aberta);
    // The confirmed payslips of several employees for one month, as criaFolha and salvaFolha
    // make them one by one, written in one transaction: a refusal for anyone (its message
    // shown) leaves none. Answers the new keys.
    QList<qint64> geraFolhasDoMes(const QList<int>& colaboradores, const QDate& MesReferencia);
    // Copies each payslip to the month after its reference date, confirmed: the row and its
    // lines, with the salary in force in the new month and every figure recomputed by the
    // new month's tables. All in one transaction: a missing table (its message shown,
    // then platform::Abort) or any failure copies nothing. Answers the new keys.
    QList<qint64> copiaPagamentoProximoMes(const QList<qint64>& FolhaPagamentoIDs);
    // Deletes an unconfirmed payslip with its lines (one transaction); a confirmed one stays.
    void cancelaFolha(const FolhaAberta& aberta);
    // Deletes a payslip with its lines, confirmed or not (one transaction).
    void excluiFolha(qint64 FolhaPagamentoID);

private:
    platform::GlobalInstance<TdmFolhaPagamento> m_global{dmFolhaPagamento, this};

    platform::db::Database& m_db;
    std::vector<folha::FaixaINSS> m_inss; // in key order
    std::map<QDate, std::vector<folha::FaixaIRRF>> m_irrf; // the brackets valid at each date read
    std::vector<std::pair<int, platform::Money>> m_fgts;
    const FonteBeneficioVariavel* m_fonteVariavel = nullptr;
    // While geraFolhasDoMes runs: the new lines of its payslips, written together at its end.
    std::vector<std::pair<qint64, folha::LinhaFolha>>* m_linhasEmLote = nullptr;

    // Who confirms and when, for payslips created confirmed (geraFolhasDoMes).
    struct Confirmacao {
        int usuario = 0;
        QDateTime registro;
    };
    FolhaAberta criaFolha(int ColaboradorID, const QDate& MesReferencia, const Confirmacao* confirmada);
    void gravaLinhasDaFolha(qint64 FolhaPagamentoID, std::vector<folha::LinhaFolha>& linhas);
    folha::TabelasDoMes tabelasDoMesSemDependentes(const QDate& data, SemTabelaINSS semINSS);
    int empresa() const;
    void removeIRRF(qint64 FolhaPagamentoID);
    int retornaQtdDependentes(int ColaboradorID);
    bool verificaTabelaINSS(const QDate& Referencia);
    std::vector<folha::FaixaIRRF> carregaTabelaIRRF(const QDate& Data);
    platform::Money aliquotaFGTS(int Ano);
    qint64 gravaLinha(qint64 FolhaPagamentoID, const folha::LinhaFolha& linha);
    folha::LinhaFolha gravaNova(qint64 FolhaPagamentoID, folha::LinhaFolha linha);
    void gravaLinhasEmLote(const std::vector<std::pair<qint64, folha::LinhaFolha>>& linhas);
    folha::LinhaFolha linhaSalario(qint64 FolhaPagamentoID, const SalarioDoMes& Salario);
    folha::LinhaFolha linhaINSS(qint64 FolhaPagamentoID);
    std::vector<folha::LinhaFolha> linhasBeneficios(qint64 FolhaPagamentoID, int ColaboradorID, int Ano, int Mes);
    void gravaFiguras(FolhaAberta& aberta, const std::vector<folha::LinhaFolha>& gravadas);
    void recalculaEGrava(FolhaAberta& aberta, const folha::TabelasDoMes& tabelas);
    void exigeFolhaDaEmpresa(qint64 FolhaPagamentoID);
};

// --- what the payroll screens read and write outside a payslip -----------------------
namespace folha {

// The payslip editor's heading: the person's name, the job title and the admission date of
// the payslip's employment period, each of the company (empty or invalid when it is not).
struct CabecalhoFolha {
    QString Nome;
    QString Cargo;
    QDate Admissao;
};
CabecalhoFolha LeCabecalhoFolha(platform::db::Database& db, qint64 EmpresaID, const DadosFolha& f);

// The pay item catalogue's dataset (binds :EmpresaID): the company's items and the standard
// items shared by every company.
QString SqlItensFolha();

// A pay item as typed: TipoValor "P"/"N", TipoDesconto "A"/"D" (empty: none chosen).
struct ItemFolhaDigitado {
    QString Codigo, Descricao, TipoValor, TipoDesconto, Valor;
    bool Bonificacao = false;
};
enum class CampoItemFolha { Codigo, Descricao, TipoValor, TipoDesconto, Valor };
struct RecusaItemFolha {
    QString texto;
    CampoItemFolha campo;
    bool erro = false; // the value that is no number: an error box titled "Aviso"
};
struct ItemFolha {
    int Codigo = 0;
    QString Descricao;
    QString TipoValor, TipoDesconto;
    platform::Money ValorReferencia;
    bool Bonificacao = false;
};
// The catalogue's checks in order: code, description, type of value, type of discount,
// a value, a numeric one. The description is taken trimmed.
std::variant<ItemFolha, RecusaItemFolha> VerificaItemFolha(const ItemFolhaDigitado& digitado);
// Inserts (FolhaPagamentoItemID 0: the company's own, not standard) or updates an item of
// the company; one transaction.
void SalvaItemFolha(platform::db::Database& db, qint64 EmpresaID, qint64 FolhaPagamentoItemID, const ItemFolha& item);
// How many payslip lines were written from the item.
int UsosItemFolha(platform::db::Database& db, qint64 FolhaPagamentoItemID);
void ExcluiItemFolha(platform::db::Database& db, qint64 EmpresaID, qint64 FolhaPagamentoItemID);

// The people of the payslip print's list (binds :EmpresaID): "Admitido" the hired ones
// (CondicaoSituacao, Contratados), otherwise those with a period of the company with a
// termination (a person rehired is in both lists).
QString SqlColaboradoresHolerite(bool admitidos);

} // namespace folha
