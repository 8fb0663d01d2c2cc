#pragma once
// Vacation rules: the acquisition periods and the portions of the session company's people
// held in memory, and every vacation question the screens ask of them (period texts,
// balances, days taken, due state, deadlines, per-employee counts), the company counts of
// the dashboard and the generation of missing periods.
//
// Created by the main window after the login, owned by it; one instance reached through
// dmFerias. The per-period and per-employee answers read only the sets loaded by the last
// refreshFerias (grids call them per row), so every screen that writes periods or portions
// calls refreshFerias afterwards. An id absent from the sets answers as an empty period:
// balance 30, days taken 0, not due, empty dates.
//
// "Today" of the due state (QtdDiasVencido, the company counts, the generator) is the
// database server's date; the days taken and the scheduled portions compare with the
// local clock. Every period is worth 30 days.
#include "platform/GlobalInstance.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>

#include <span>
#include <vector>

class TdmFerias;
extern TdmFerias* dmFerias;

class TdmFerias : public QObject {
    Q_OBJECT
public:
    // The days one acquisition period earns.
    static constexpr int DiasPorPeriodo = 30;

    // One row of ColaboradorFerias as the rules need it, with the days from the server's
    // date (at load) to DataSistema. Screens that show the other columns read them.
    struct Periodo {
        int ColaboradorFeriasID = 0;
        int ColaboradorID = 0;
        QDate PeriodoAquisitivoInicio;
        QDate PeriodoAquisitivoFim;
        QDate DataSistema;
        int QtdDiasVencido = 0; // negative once DataSistema has passed
    };
    // One row of ColaboradorFeriasGozo as the rules need it.
    struct Parcela {
        int ColaboradorFeriasGozoID = 0;
        int ColaboradorFeriasID = 0;
        int DiasAbonoPecuniario = 0;
        int DiasDescontar = 0;
        int DiasConceder = 0;
        QDate PeriodoGozoInicio;
        QDate DataRetorno;
        // Days this portion uses of its period.
        int diasUsados() const { return DiasConceder + DiasAbonoPecuniario + DiasDescontar; }
    };

    // Loads the sets of the session company (dm->EmpresaID); empty without a session.
    explicit TdmFerias(QObject* owner = nullptr);
    ~TdmFerias() override;

    // --- per period (in-memory) ------------------------------------------
    // "de dd/MM/yyyy a dd/MM/yyyy".
    static QString formataPeriodoAquisitivo(const QDate& DataInicio, const QDate& DataFim);
    QString retornaPeriodoAquisitivo(int ColaboradorFeriasID) const;
    QDate retornaPeriodoAquisitivoInicio(int ColaboradorFeriasID) const;
    QDate retornaPeriodoAquisitivoFim(int ColaboradorFeriasID) const;
    // The latest day to start the vacation: the same day 12 months after the period's end
    // (the month's last day when it is shorter), minus 31 days.
    static QDate retornaDataLimite(const QDate& PeriodoAquisitivoFim);
    // 30 minus the days the period's portions use (may be negative).
    int retornaSaldoFeriasInteiro(int ColaboradorFeriasID) const;
    // Days taken so far; -1 once a portion starts today or later (later portions add to -1).
    int retornaDiasGozados(int ColaboradorFeriasID) const;
    // DataSistema has passed and the days taken are from 0 to 29.
    bool verificaFeriasEstaVencida(int ColaboradorFeriasID) const;

    // --- per employee (in-memory) ----------------------------------------
    int retornaQtdFeriasVencidas(int ColaboradorID) const;
    int retornaQtdFeriasAVencer(int ColaboradorID) const;
    int retornaQtdFeriasGozadas(int ColaboradorID) const;
    int retornaQtdFeriasProgramadas(int ColaboradorID) const;
    // DataSistema of the employee's last period; an invalid date without periods.
    QDate retornaUltimaFeriasAVencer(int ColaboradorID) const;
    // Start dates of the portions with days to enjoy that start today or later, "dd/MM/yyyy, …".
    QString retornaDatasProgramadas(int ColaboradorID) const;

    // --- company counts (database; 0 on any error) -----------------------
    // Periods of people with an open employment period, not fully used (portions using
    // fewer than 30 days, or none), whose DataSistema has passed / falls within 30 days /
    // falls 1 to 6 calendar months ahead (day of month ignored).
    int retornaQtdFeriasVencidasEmpresa(int EmpresaID) const;
    int retornaQtdFeriasVenceEm30DiasEmpresa(int EmpresaID) const;
    int retornaQtdFeriasVenceEm6MesEmpresa(int EmpresaID) const;
    // The three at once (the dashboard); throws the database's error. For the session
    // company they come from the sets, refreshed first (one query when nothing changed):
    // the due days of the countable periods are kept sorted at each load, so the counts are
    // three binary searches whatever the company's size. For another company from one
    // statement.
    struct ContagemEmpresa {
        int vencidas = 0;
        int vence30Dias = 0;
        int vence6Meses = 0;
    };
    ContagemEmpresa retornaQtdFeriasEmpresa(int EmpresaID);

    // Reloads both sets for the session company. The rows are read again only when the
    // company's vacation rows changed since the last load (the database counts every write
    // in FeriasVersao); otherwise only QtdDiasVencido follows the server's date. Throws
    // DbError; the sets are then empty.
    void refreshFerias();
    // Creates the company's missing periods (hosted::prcAtualizaFeriasEmpresa), then
    // refreshFerias. Throws the failure (platform::Error / DbError) to the caller, which
    // shows it; the sets are then not reloaded.
    void geraFerias();
    // The same for one person, after what his periods depend on changed (an admission, a
    // termination, a restart of the count, a portion): hosted::prcAtualizaFeriasColaborador.
    void geraFeriasColaborador(qint64 ColaboradorID);
    // Once per day is enough: the company's periods brought up to the server's date
    // (hosted::AtualizaFeriasDoDia: nothing when done today already), then refreshFerias.
    void atualizaFeriasDoDia();

    // --- the sets, for screens that list them ----------------------------
    // Periods in key order; portions ordered by period, then by key.
    const std::vector<Periodo>& periodos() const { return m_periodos; }
    const Periodo* periodo(int ColaboradorFeriasID) const;
    std::span<const Parcela> parcelas(int ColaboradorFeriasID) const;
    // The employee's periods, in key order.
    std::vector<const Periodo*> periodosDoColaborador(int ColaboradorID) const;

private:
    platform::GlobalInstance<TdmFerias> m_global{dmFerias, this};

    // What the counts need of a period's portions; fixed until the next load.
    struct Resumo {
        int total = 0;      // days the portions use (T)
        int descontar = 0;  // deducted days only (D)
        QDate ultimoRetorno;
        int primeira = 0;   // the portions: [primeira, fim) in m_parcelas
        int fim = 0;
        bool temParcela() const { return fim > primeira; }
    };
    void limpa();
    const Resumo* resumo(int ColaboradorFeriasID) const;
    std::span<const int> indicesDoColaborador(int ColaboradorID) const;
    int diasGozados(const Resumo& r, const QDate& hoje) const;

    void carrega(int empresa, const QDate& hojeServidor);
    // The company counts by one statement of the database.
    ContagemEmpresa contagemEmpresaSql(int EmpresaID) const;
    // m_vencimentos from the loaded sets and the company's hired people.
    void carregaVencimentos(int EmpresaID);

    qint64 m_versao = -1;                   // FeriasVersao of the sets held; -1: none loaded
    std::vector<QDate> m_vencimentos;       // DataSistema of the periods the company counts count
                                            // (hired person, fewer than 30 days used), sorted
    int m_empresa = 0;
    QDate m_hojeServidor;                   // the date QtdDiasVencido counts from
    std::vector<Periodo> m_periodos;        // key order
    std::vector<Resumo> m_resumos;          // beside m_periodos
    std::vector<Parcela> m_parcelas;        // by period, then key
    QHash<int, int> m_indicePeriodo;        // ColaboradorFeriasID → index in m_periodos
    std::vector<int> m_porColaborador;      // indexes in m_periodos, by person then key
    QHash<int, std::pair<int, int>> m_faixaColaborador; // ColaboradorID → [first, end) in m_porColaborador
};
