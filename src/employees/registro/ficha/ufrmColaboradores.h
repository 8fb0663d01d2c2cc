#pragma once
// "Gestão de Colaboradores": the record of every person of the session company, hired,
// dismissed or in selection, on the base record form. The list shows one status at a time
// (core/colaborador/uSituacaoColaborador.h), filtered or searched by name and by branch; the detail
// page shows the header of the person and one page per subject, each loading its data when
// it is shown (pgcDetalheChange). Dialogs of other subsystems reach the open form through
// frmColaboradores (core/colaborador/uColaboradores.h).
//
// Opened by the ribbon's "Colaboradores" (modal, released when closed). The dashboard opens
// it on a status:
//   auto* f = new TfrmColaboradores(dono);
//   f->rdg_Selecionado->button(int(SituacaoColaborador::Demitidos))->setChecked(true);
//   f->rdg_SelecionadoClick();
//   f->exec();
// and the occurrence reminders on one person's occurrences:
//   f->AbreModoOcorrencia(ColaboradorID); f->exec();
#include "core/base/ufrmCadPadraoSimples.h"
#include "core/colaborador/uColaboradores.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "employees/registro/dialogos/uRegistroColaborador.h"
#include "platform/GlobalInstance.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>

namespace Ui {
class TfrmColaboradores;
class TfrmColaboradoresFinanceiro;
}
class QButtonGroup;
class TfraCHAColaborador;
class TfraHistoricoAPR;
class TfraOcorrenciasColaborador;
class TfraCursosColaborador;
class TfraLocaisTrabalhoColaborador;
class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfrmColaboradores : public TfrmCadSimples, public IColaboradores, public IRegistroColaborador {
    Q_OBJECT
    // First, so that frmColaboradores is set while every other member lives.
    platform::GlobalInstance<IColaboradores> m_global{frmColaboradores, this};

public:
    explicit TfrmColaboradores(QWidget* owner = nullptr);
    ~TfrmColaboradores() override;

    // --- state of the form ---------------------------------------------------------
    bool bEstaInserindoPAI = false;  // a new person is being inserted and not yet saved
    bool SouDiretor = false;         // the logged user is a director
    int vColaboradorIDBusca = -1;    // the person shown in occurrence mode; -1 otherwise

    // --- components ------------------------------------------------------------------
    QButtonGroup* rdg_Selecionado;   // ids: SituacaoColaborador
    QCheckBox* cbFilial;
    QComboBox* dblkSelecionaFilial;
    QLineEdit* edtNome;
    QLineEdit* dbedtApelido;
    QComboBox* cmbTipo;
    QComboBox* dblkTitulo;
    QComboBox* dblkFilial;
    QTabWidget* pgcDetalhe;
    QWidget* tabDados;
    QWidget* tabDadosSec;
    QWidget* tabOcorrencia;
    TfraOcorrenciasColaborador* fraOcorrencias = nullptr;   // the page's grid and editors
    QTabWidget* pgcDadosSec;
    QWidget* tabOutros;
    QWidget* tabDependentes;
    QWidget* tabEmpregos;
    QWidget* tabOcupacao;
    QTabWidget* pgcOcupacao;
    QWidget* tabAreaAtividade;
    QWidget* tabAtividade;
    platform::ui::Grid* grdAreaAtividade;
    platform::ui::Grid* grdAtividade;
    QLabel* lblInfoCargo;
    QLabel* lblEquipe;
    QLabel* lblEstado;
    QLabel* lblCidade;
    QLabel* imgFoto;
    platform::ui::Grid* grdDependentes;
    platform::ui::Grid* grdEmpregos;
    QAction* actProximo;
    QAction* actVoltar;
    QAction* actCadastraFilial;
    QAction* actRejeitarColaborador;
    QAction* actAtualizaCarteiras;
    QAction* actEditarEquipe;
    QAction* actOutrosDados;
    QAction* actNovoDetalhe;
    QAction* actEditarDetalhe;
    QAction* actExcluirDetalhe;
    QAction* actNovoEmprego;
    QAction* actSalvarEmprego;
    QAction* actCancelarEmprego;
    QAction* actExcluirEmprego;
    QAction* actTamanhoUniforme;
    QAction* actNovaAreaAtividade;
    QAction* actExportarAreaAtividade;
    QAction* actNovaAtividade;

    // Lookups read for the whole run, of the session company only.
    platform::db::DataSet cdsCCA;          // the latest work-card update of each person
    platform::db::DataSet cdsU;            // users: who is a director
    platform::db::DataSet cdsFilial;       // the company and its branches
    platform::db::DataSet cdsFiltroFilial; // the same for the branch filter, "Nome (Matriz|Filial)"
    // The person's profile analyses (newest first), read on entering the detail page.
    platform::db::DataSet cdsHistoricoAPR;
    // The company's occurrences (or the user's own, by access item 243); opened by the
    // occurrences page.
    platform::db::DataSet cdsOcorrencia;
    // The person's documents row (at most one), read when a page that shows it is shown.
    platform::db::DataSet cdsDocumento;
    // The dependants of the company's people, shown filtered to the person.
    platform::db::DataSet cdsDependente;
    // The person's previous jobs, read each time their page is shown.
    platform::db::DataSet cdsEmprego;
    // Lists of the lookups: banks, and the cities of each city combo's state.
    platform::db::DataSet cdsBanco;
    platform::db::DataSet cdsCidadeNascimento;
    platform::db::DataSet cdsCidadeEndereco;
    // The person's functions and the responsibilities of the selected one.
    platform::db::DataSet cdsAreaAtividade;
    platform::db::DataSet cdsAC2;

    // The photo file the user chooses ("" when he gives up); a dialog unless a test replaces it.
    std::function<QString()> EscolheArquivoFoto;
    // The greatest photo accepted, in bytes.
    static constexpr qint64 TamanhoMaximoFoto = 51200;

    SituacaoColaborador SituacaoSelecionada() const;
    // Shows the form on one person's occurrences only, read-only, when ColaboradorID > 0;
    // otherwise it stays on the "Contratados" list. The caller then shows it modally.
    void AbreModoOcorrencia(int ColaboradorID);

    // --- page "Gestão Financeira" (ufrmColaboradoresFinanceiro.cpp) ------------------------
    QWidget* tabGestaoCusto = nullptr;
    QTabWidget* pgcGestaoCusto = nullptr;
    // The person's employment periods, newest admission first.
    platform::db::DataSet cdsCAR{this};
    // The person's benefits, with the benefit's and the dependant's names.
    platform::db::DataSet cdsCB{this};
    // The adjustments of the selected employment period, oldest first.
    platform::db::DataSet cdsCR{this};
    // The person's vacation periods and the portions of the selected one.
    platform::db::DataSet cdsFerias{this};
    platform::db::DataSet cdsFeriasGozo{this};
    // The validated payslips of the selected employment period.
    platform::db::DataSet cdsFolhaPagamento{this};
    virtual void pgcGestaoCustoChange();
    virtual void actExcluirDetalheAdmissaoRescisaoExecute();
    // Prints the blank exit-interview questionnaire.
    virtual void actRelDesligamentoExecute();
    virtual void actExperienciaAnaliseExecute();
    virtual void actNovoReajusteExecute();
    virtual void actDeletarReajusteExecute();
    virtual void actInserirBeneficioExecute();
    virtual void actEditarBeneficioExecute();
    virtual void actExcluirBeneficioExecute();
    virtual void actInserirPlanoSaudeExecute();
    virtual void actInserirPlanoSaudeDependenteExecute();
    virtual void actInserirBeneficioVariavelExecute();
    virtual void actReiniciarFeriasExecute();
    virtual void actConfigurarGozoExecute();
    virtual void actExcluirGozoExecute();
    virtual void actVisualizarHoleriteExecute();

    // --- IColaboradores ----------------------------------------------------------------
    int EmpresaIDFilial() const override;
    void DefineFilial(int EmpresaIDFilial) override;
    void pgcDetalheChange() override;
    const platform::db::DataSet& AnalisesPerfil() const override { return cdsHistoricoAPR; }
    int ColaboradorIDAtual() const override { return int(pessoaAtual()); }
    bool SalarioVale() const override;
    void DefineSalarioVale(bool Recebe) override;

    // --- page "Histórico Análise do Perfil Real" (ufrmColaboradoresAnalises.cpp) ---------
    QWidget* tabHistoricoAPR = nullptr;
    TfraHistoricoAPR* fraHistoricoAPR = nullptr;   // the page's lists and commands
    QWidget* tabCHA = nullptr;                     // "C.H.A": knowledge, skills, attitudes
    TfraCHAColaborador* fraCHA = nullptr;
    // "Ocupações": removing a function (with its responsibilities) and responsibilities.
    QAction* actExcluirAreaAtividade = nullptr;
    QAction* actExcluirAtividade = nullptr;
    QAction* actExcluirTodasAtividades = nullptr;
    virtual void actExcluirAreaAtividadeExecute();
    virtual void actExcluirAtividadeExecute();
    virtual void actExcluirTodasAtividadesExecute();
    // The director rule of the page: a director's analyses are not shown to a user who is
    // not one (another page is shown, or the list, with the message). False when refused.
    virtual bool tabHistoricoAPRShow();
    // Reads the analyses of the person shown when the ones held are another person's.
    void AbreAnalises();

    // --- pages "Curso e Formação" and "Local de Trabalho" (ufrmColaboradoresCursos.cpp) --
    QWidget* tabCurso = nullptr;
    TfraCursosColaborador* fraCursos = nullptr;
    QWidget* tabLocalTrabalho = nullptr;
    TfraLocaisTrabalhoColaborador* fraLocaisTrabalho = nullptr;
    // Posts the pending edits of both pages (the open cell taken first); a refusal passes.
    void GravaCursosELocais();

    // --- page "Critérios de Avaliação" (ufrmColaboradoresCriterios.cpp) --------------------
    // The tiles of the criteria applied to the person, best ranking score on top; a notice
    // for a person without any.
    QWidget* TabCriterios = nullptr;
    QLabel* pnCarregando = nullptr;   // "CARREGANDO . . ." while the tiles are built
    QScrollArea* sbCriterios = nullptr;
    QLabel* pnAviso = nullptr;
    virtual void TabCriteriosShow();

    // --- employment periods (ufrmColaboradoresAdmissao.cpp) ----------------------------
    // The commands of the page "Admissão/Rescisão" of "Gestão Financeira": a new period
    // (enabled while the person has no open period) and the latest period, which also
    // records a termination. Each opens TfrmAdmissaoRescisao and re-reads the person.
    QAction* actNovoDetalheAdmissaoRescisao = nullptr;
    QAction* actEditarDetalheAdmissaoRescisao = nullptr;
    virtual void actNovoDetalheAdmissaoRescisaoExecute();
    virtual void actEditarDetalheAdmissaoRescisaoExecute();
    void AtualizaAcoesAdmissao();

    // --- IRegistroColaborador (the record's own dialogs) ----------------------------------
    platform::db::DataSet& Pessoa() override { return cdsPadrao; }
    platform::db::DataSet& Documento() override { return cdsDocumento; }
    platform::db::DataSet& Bancos() override { return cdsBanco; }
    void AtualizaFuncoes() override;

    // --- handlers --------------------------------------------------------------------
    void FormCreate() override;
    virtual void FormShow();
    void FormCloseQuery(bool& CanClose) override;
    void FormClose(AcaoFechar& Action) override;
    // Rebuilds the list for the status chosen in rdg_Selecionado, then filters it again.
    virtual void rdg_SelecionadoClick();
    // Narrows the list by name (Filtrar) or moves to the first name that starts with the
    // text (Localizar), and by the branch when "Selecionar Filial" is ticked.
    virtual void edtFiltroChange();
    // Entering the detail page: reads what the header and the pages need, then pgcDetalheChange.
    virtual void pgcPadraoChange();
    virtual void actProximoExecute();
    virtual void actVoltarExecute();
    virtual void actCadastraFilialExecute();
    void DBGrid1DblClick() override;
    void rdnLocalizarClick() override;
    void cdsPadraoBeforeInsert(platform::db::DataSet& DataSet) override;
    void cdsPadraoNewRecord(platform::db::DataSet& DataSet) override;
    void cdsPadraoBeforePost(platform::db::DataSet& DataSet) override;
    void cdsPadraoAfterPost(platform::db::DataSet& DataSet) override;
    void cdsPadraoAfterCancel(platform::db::DataSet& DataSet) override;
    void cdsPadraoBeforeDelete(platform::db::DataSet& DataSet) override;
    void cdsPadraoAfterDelete(platform::db::DataSet& DataSet) override;

    // --- header, photo and the personal and secondary pages --------------------------
    // The job title is locked while the person has an adjustment that changed it.
    virtual void AtualizaTravaCargo();
    // The team label from cdsEM; "Sem Equipe" for a record without a key.
    virtual void AtualizaEquipes();
    virtual void lblEquipeClick();
    virtual void actEditarEquipeExecute();
    // "Estado:" and "Cidade:" of the person's branch.
    virtual void AtualizaFilial();
    virtual void imgFotoDblClick();
    // Puts a JPEG file into the person's photo and saves it, or refuses a file over the limit.
    void CarregaFoto(const QString& Arquivo);
    virtual void actRejeitarColaboradorExecute();
    // Posts the person's pending edit, opens the work-card updates, then re-reads the
    // latest updates and the list.
    virtual void actAtualizaCarteirasExecute();
    // Enabled on the candidates' list, with rows, while nobody is inserted, for a person
    // without employment periods.
    virtual void AtualizaRejeitar();
    // The wedding date shows only while the marital status is "Casado".
    virtual void AtualizaDataCasamento();
    virtual void pgcDadosSecChange();
    virtual void actOutrosDadosExecute();
    virtual void actNovoDetalheExecute();
    virtual void actEditarDetalheExecute();
    virtual void actExcluirDetalheExecute();
    virtual void actTamanhoUniformeExecute();
    virtual void actNovaAreaAtividadeExecute();
    virtual void actExportarAreaAtividadeExecute();
    virtual void actNovaAtividadeExecute();
    virtual void pgcOcupacaoChange();
    // Opens the person's documents row when the one held belongs to another person.
    void AbreDocumento();
    void LiberaDocumentos();
    void AbreCidades();
    void FiltraDependentes();
    void AbreEmpregos();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void declaraCampos();
    void declaraDetalhes();
    void ligaAdmissao();
    void depoisDaAdmissao();
    void ligaCabecalho();
    void ligaPaginas();
    void ligaOcupacoes();
    void declaraOcupacoes();
    void ligaAnalises();
    void ligaCHA();
    void ligaExclusoesOcupacoes();
    void ligaCursosELocais();
    void ligaCriterios();
    void declaraFinanceiro();
    void ligaFinanceiro();
    void abreAdmissoes();
    void abreBeneficios();
    void abreReajustes();
    void abreFerias();
    void abreFolhas();
    void atualizaBotoesFinanceiro();
    qint64 periodoAtual() const;
    // Shared pointers: destroyed where their types are not known.
    std::shared_ptr<Ui::TfrmColaboradoresFinanceiro> uiFin;
    struct Financeiro;
    std::shared_ptr<Financeiro> m_fin;
    // Runs a dialog of the record modally, then the step that re-reads what it changed;
    // errors in a box "Aviso". No dialog made (a registry's gate refused it): no step.
    void executaDialogo(const std::function<QDialog*()>& cria, const std::function<void()>& depois);
    // A benefit dialog of personnel (through the registry) for the person shown, with its own
    // values besides "ColaboradorID"; the record is saved first when gravaAntes. Afterwards the
    // benefit sets and the page are reread, then depois runs.
    void executaDialogoBeneficio(const QString& dialogo, const QVariantMap& valores, bool gravaAntes = false,
                                 const std::function<void()>& depois = {});
    // Empties a field of the person and saves it (the clear buttons of the contact and
    // working-hours fields).
    void limpaCampo(const QString& Campo, QLineEdit* Editor);
    void passoMedida(const QString& Campo, bool Sobe);
    qint64 pessoaAtual() const;
    void preparaLista();
    void abreLista();
    void mostraDatasCabecalho();
    // Moves the list cursor one step ("Próximo", "Anterior") and shows that person's pages.
    void navega(void (platform::db::DataSet::*passo)());
    // The level of the session group on an access item (cdsControleAcesso open); -1 without a row.
    int nivelAcesso(int ItemID) const;

    std::unique_ptr<Ui::TfrmColaboradores> ui;
    platform::ui::FieldBinder* m_campos = nullptr;
    platform::ui::FieldBinder* m_documento = nullptr;
    // What each detail page loads when it is shown; a page without an entry loads nothing.
    QHash<QWidget*, std::function<void()>> m_carregaPagina;
    // The filters set on the list: the branch (0: none) and the name (empty: none).
    struct {
        qint64 filial = 0;
        QString nome;
    } m_filtro;
    // Latest work-card update and directors, by person, read from cdsCCA and cdsU.
    QHash<qint64, QVariant> m_ultimaCarteira;
    QSet<qint64> m_diretores;
    // People whose job changed by a salary adjustment: their job title is locked here.
    QSet<qint64> m_cargoTravado;
    void leCargosTravados();
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
