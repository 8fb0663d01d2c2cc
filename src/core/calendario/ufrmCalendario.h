#pragma once
// "Calendário": one month as six weeks of seven day cells (TfraCalendario), each listing the
// dated events of the company that fall on it, for the kinds ticked in the legend and the
// people of the chosen branches. The grid starts on the Sunday strictly before the 1st.
// The events of the 42 days shown are read together (CarregaEventos: a few queries a month)
// when the month, the branches or the legend change, and on "&Atualizar (F5)". The chosen
// people (PessoasDoCalendario) are kept while the branches stay; F5 reads them again.
//
// Opened by the command "Calendário" (and the dashboard's calendar links), modally,
// through frmCalendario while it lives.
#include "core/calendario/uEventosCalendario.h"
#include "core/empresa/uSelecaoFilial.h"
#include "platform/GlobalInstance.h"

#include <QDate>
#include <QDialog>
#include <QMap>
#include <QStringList>
#include <QTimer>

#include <array>
#include <memory>

namespace Ui {
class TfrmCalendario;
}
class QAction;
class QCheckBox;
class QLabel;
class TfraCalendario;
class TfrmCalendario;
extern TfrmCalendario* frmCalendario;

class TfrmCalendario : public QDialog, public IDestinoFilial {
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget* AOwner = nullptr);
    ~TfrmCalendario() override;

    QDate DataControle;       // a day of the month shown
    QDate DataHoje;           // today by the server's clock, read when the form is shown
    QString vFilialID;        // the chosen companies' ids, comma-separated
    QStringList listaFilialSelecionada;

    QLabel* lblDataControle;
    QLabel* lblFilial;
    QTimer tmrResize;

    // The day cells, row by row from the first week, Sunday to Saturday.
    const std::array<TfraCalendario*, 42>& Dias() const { return aaDiasCalendario; }
    // The first events read per day for the month shown (the tiles a cell can show).
    int PrimeirosPorDia() const { return m_primeirosPorDia; }
    // The legend's box of a kind (the two vacation kinds share "Férias"); null when none.
    QCheckBox* CaixaDoTipo(TipoEvento Tipo) const;
    QCheckBox* chkTreinamentos;

    // The first cell's date for the month of a date: the Sunday strictly before the 1st.
    static QDate PrimeiroDiaGrade(const QDate& DiaDoMes);

    void CarregaDados();
    void MontaCalendario();
    void AtualizaTituloMes();
    void AjustaAlturaDias(int Altura);

    // The commands of the top bar, callable from code.
    void MesAnterior();
    void ProximoMes();
    void lblDataControleClick();
    void Atualizar();
    void btnFilialClick();
    // The main window's holiday command ("&Feriados"); hidden without it.
    void btnFeriadosClick();
    QAction* AcaoFeriados() const;
    void tmrResizeTimer();

    // IDestinoFilial
    QList<int> FiliaisAtuais() const override;
    void RecebeFiliais(const QList<FilialEscolhida>& Filiais) override;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void InicializaDias();
    void InicializaFilial();
    void criaLegenda();
    void mudaMes(int meses);
    void recarrega();   // the events again, the chosen people kept
    QList<int> filiais() const;

    platform::GlobalInstance<TfrmCalendario> m_global{frmCalendario, this};
    std::unique_ptr<Ui::TfrmCalendario> ui;
    std::array<TfraCalendario*, 42> aaDiasCalendario{};
    QList<QLabel*> m_titulosSemana;
    QMap<TipoEvento, QCheckBox*> m_caixas;
    EventosPorDia m_eventos;       // each day's first events (as many as a cell can show)
    QHash<QDate, int> m_totais;    // and the number of all its events
    int m_primeirosPorDia = 0;     // the first events read per day
    // How many tiles the cells' present height can show (at least a few more than seen).
    int tilesPorDia() const;
    std::shared_ptr<const PessoasDoCalendario> m_pessoas;   // the chosen people, kept while company and branches stay
    bool m_mostrado = false;
};
