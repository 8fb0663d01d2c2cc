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

#include <optional>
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
// date the editor was opened with (the IRRF validity date and the FGTS year).
struct FolhaAberta {
    DadosFolha folha;
    std::vector<folha::LinhaFolha> linhas;
    QDate MesReferencia;
};

class TdmFolhaPagamento : public QObject {
    Q_OBJECT
public:
    // On the main data module's connection (dm).
    explicit TdmFolhaPagamento(QObject* owner = nullptr);
    TdmFolhaPagamento(platform::db::Database& db, QObject* owner = nullptr);
    ~TdmFolhaPagamento() override;

    // Loads the INSS and FGTS tables (read once per run; the IRRF brackets are read at
    // every IRRF calculation).
    void DataModuleCreate();

    // The variable benefits' month values; none set: every month value is absent.
    void setFonteBeneficioVariavel(const FonteBeneficioVariavel* fonte) { m_fonteVariavel = fonte; }

    // --- generated lines (each statement on its own; callers hold the transaction) ---
    void insereSalario(qint64 FolhaPagamentoID, platform::Money Salario);
    // Shows the missing-year message and still writes the line, with rate 0.
    void insereINSS(int Ano, qint64 FolhaPagamenID, platform::Money SalarioBase);
    void insereBeneficios(qint64 FolhaPagamentoID, int ColaboradorID, int Ano, int Mes);
    // Replaces the payslip's IRRF line; answers the rate in percent, 0 without a line.
    // No brackets valid at the date: the message, then platform::Abort.
    platform::Money insereIRRF(const QDate& Data, qint64 FolhaPagamentoID, int ColaboradorID,
                               platform::Money SalarioDescontandoINSS);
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
    // A payslip of the session's company with its lines; platform::Error when there is none.
    FolhaAberta abreFolha(qint64 FolhaPagamentoID, const QDate& MesReferencia);
    std::vector<folha::LinhaFolha> carregaLinhas(qint64 FolhaPagamentoID);
    // recalculaTotais on the open payslip (FGTS rate of the year of MesReferencia).
    void recalculaTotais(FolhaAberta& aberta, platform::Money FaixaIRRF);
    // Reloads the lines, recomputes, replaces the IRRF line, recomputes again and writes
    // the lines' amounts and the payslip's figures (not its confirmation nor its
    // termination costs), all in one transaction.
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
    // Deletes an unconfirmed payslip with its lines (one transaction); a confirmed one stays.
    void cancelaFolha(const FolhaAberta& aberta);
    // Deletes a payslip with its lines, confirmed or not (one transaction).
    void excluiFolha(qint64 FolhaPagamentoID);

private:
    platform::GlobalInstance<TdmFolhaPagamento> m_global{dmFolhaPagamento, this};

    platform::db::Database& m_db;
    std::vector<folha::FaixaINSS> m_inss;
    std::vector<std::pair<int, platform::Money>> m_fgts;
    const FonteBeneficioVariavel* m_fonteVariavel = nullptr;

    int empresa() const;
    void removeIRRF(qint64 FolhaPagamentoID);
    int retornaQtdDependentes(int ColaboradorID);
    bool verificaTabelaINSS(int Ano);
    std::vector<folha::FaixaIRRF> carregaTabelaIRRF(const QDate& Data);
    platform::Money aliquotaFGTS(int Ano);
    qint64 gravaLinha(qint64 FolhaPagamentoID, const folha::LinhaFolha& linha);
    folha::LinhaFolha gravaNova(qint64 FolhaPagamentoID, folha::LinhaFolha linha);
    folha::LinhaFolha linhaSalario(qint64 FolhaPagamentoID, platform::Money Salario);
    folha::LinhaFolha linhaINSS(int Ano, qint64 FolhaPagamentoID, platform::Money SalarioBase);
    std::vector<folha::LinhaFolha> linhasBeneficios(qint64 FolhaPagamentoID, int ColaboradorID, int Ano, int Mes);
    std::optional<folha::LinhaFolha> linhaIRRF(const QDate& Data, qint64 FolhaPagamentoID, int ColaboradorID,
                                               platform::Money SalarioDescontandoINSS);
    void gravaFiguras(const FolhaAberta& aberta, const std::vector<folha::LinhaFolha>& gravadas);
    void recalculaEGrava(FolhaAberta& aberta);
    void exigeFolhaDaEmpresa(qint64 FolhaPagamentoID);
};
