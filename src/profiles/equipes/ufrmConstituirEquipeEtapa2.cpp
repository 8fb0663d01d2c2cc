// Team building, step 2: the needs, the candidate search and its colours, the double click,
// the candidate report and the creation of the team.
#include "profiles/equipes/ufrmConstituirEquipe.h"

#include "ui_ufrmConstituirEquipe.h"

#include "core/Utils.h"
#include "core/uCaixaMarcada.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Field.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "profiles/equipes/uAberturasEquipe.h"
#include "profiles/equipes/uEquipes.h"
#include "profiles/equipes/uPontuacaoEquipe.h"
#include "profiles/equipes/ufrmConstituirEquipeNecessidade.h"
#include "profiles/udmNexum.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTabWidget>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CellStyle;
using platform::ui::CursorGuard;
using platform::ui::Mensagem;

namespace {

// Colours of the legend and the grids.
const QColor kAnalise[3] = {QColor(0x00, 0x37, 0x00), QColor(0x41, 0xC1, 0x02), QColor(0x8E, 0xFB, 0x7B)};
const QColor kNaoRecomendada(0xBB, 0x00, 0x00);
const QColor kSelecionadoNaListagem(0xFF, 0x42, 0x42);
const QColor kOutraEquipe(0xFF, 0xB0, 0xB0);
const QColor kFormacaoMais(0xC4, 0x62, 0x00);
const QColor kFormacaoExata(0xCE, 0xCE, 0x00);
const QColor kFormacaoAberta(0xFF, 0xFF, 0xAE);

// Widths of the two situation columns while they show.
constexpr int kLarguraAnalise = 153;
constexpr int kLarguraFormacao = 124;

const QString kIndice = QStringLiteral("Indice");

// A score as a cell shows it.
QString textoOpcao(double v)
{
    return FormataPontuacao(v);
}

} // namespace

// ---- declarations --------------------------------------------------------------------------------

void TfrmConstituirEquipe::declaraNecessidades()
{
    DataSet& n = cdsTempNecessidades;
    n.addField(QStringLiteral("AreaAtividadePerfilIdealID"), FieldType::Integer).visible = false;
    platform::db::Field& area = n.addField(QStringLiteral("Area"), FieldType::String, 200);
    area.readOnly = true;
    area.label = QStringLiteral("Função Ideal");
    n.addField(QStringLiteral("Qtd"), FieldType::Integer).label = QStringLiteral("Qtd. Colaborador(es)");
    n.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer).visible = false;
    n.addField(QStringLiteral("Prioridade"), FieldType::Integer).label = QStringLiteral("Prioridade");
    platform::db::Field& comp = n.addField(QStringLiteral("Comp"), FieldType::Float);
    comp.label = QStringLiteral("Compatibilidade (%)");
    comp.displayFormat = QStringLiteral("0.##");
    // The situations come from the last search, per need.
    const auto busca = [this](const Record& r) -> const NecessidadeEquipe* {
        const auto it = m_posicaoNecessidade.constFind(r.value(QStringLiteral("AreaAtividadePerfilIdealID")).toInt());
        return it == m_posicaoNecessidade.cend() ? nullptr : &m_necessidadesBusca[*it];
    };
    n.addCalculatedField(QStringLiteral("Situacao"), FieldType::Integer, [busca](const Record& r) -> QVariant {
        const NecessidadeEquipe* b = busca(r);
        return b ? b->Situacao : -1;
    }).visible = false;
    n.addCalculatedField(QStringLiteral("SituacaoSelecionado"), FieldType::Integer, [busca](const Record& r) -> QVariant {
        const NecessidadeEquipe* b = busca(r);
        return b && b->SituacaoSelecionado ? QVariant(*b->SituacaoSelecionado) : QVariant();
    }).visible = false;
    n.addCalculatedField(QStringLiteral("calcSituacaoAnalise"), FieldType::String, [](const Record&) -> QVariant {
        return QString();
    }).label = QStringLiteral("Situação da Análise");
    n.addCalculatedField(QStringLiteral("calcSituacaoFormacao"), FieldType::String, [](const Record&) -> QVariant {
        return QString();
    }).label = QStringLiteral("Situação da Formação");
    n.sortBy(QStringLiteral("Prioridade"));
    n.createDataSet();

    n.beforeInsert = [this](DataSet&) {
        // The grid never makes a need: the dialog does.
        if (!m_gravandoNecessidade)
            throw platform::Abort{};
    };
    n.beforePost = [this](DataSet& ds) { necessidadeBeforePost(ds); };
    n.afterPost = [](DataSet& ds) { ds.mergeChangeLog(); };
    n.afterDelete = [](DataSet& ds) { ds.mergeChangeLog(); };
    connect(&n, &DataSet::resetDone, this, [this] {
        actExcluirNecessidade->setEnabled(!cdsTempNecessidades.isEmpty());
    });
    connect(&n, &DataSet::rowInserted, this, [this] { actExcluirNecessidade->setEnabled(true); });
    connect(&n, &DataSet::rowRemoved, this, [this] {
        actExcluirNecessidade->setEnabled(!cdsTempNecessidades.isEmpty());
    });
    actExcluirNecessidade->setEnabled(false);

    dbgNecessidades->setDataSet(&n);
    platform::ui::DataSetModel* m = dbgNecessidades->dataSetModel();
    m->setColumns({QStringLiteral("calcSituacaoAnalise"), QStringLiteral("Prioridade"), QStringLiteral("Area"),
                   QStringLiteral("Qtd"), QStringLiteral("Comp"), QStringLiteral("calcSituacaoFormacao")});
    dbgNecessidades->setTitleSort(false);
    dbgNecessidades->setSelectionBehavior(QAbstractItemView::SelectItems);
    dbgNecessidades->setSelectionMode(QAbstractItemView::SingleSelection);
    m->addColorRule([this](const Record& r, const QString& campo) -> CellStyle {
        CellStyle s;
        if (campo.compare(QLatin1String("calcSituacaoAnalise"), Qt::CaseInsensitive) == 0) {
            const int situacao = r.value(QStringLiteral("Situacao")).toInt();
            if (situacao >= 0 && situacao <= 2)
                s.background = s.foreground = kAnalise[situacao];
        } else if (campo.compare(QLatin1String("calcSituacaoFormacao"), Qt::CaseInsensitive) == 0 && !m_candidatos.isEmpty()) {
            const QVariant sel = r.value(QStringLiteral("SituacaoSelecionado"));
            if (!sel.isNull()) {
                const int qtd = r.value(QStringLiteral("Qtd")).toInt();
                const QColor c = sel.toInt() > qtd ? kFormacaoMais : sel.toInt() == qtd ? kFormacaoExata : kFormacaoAberta;
                s.background = s.foreground = c;
            }
        }
        return s;
    });
    dbgNecessidades->adjustColumnWidths();
    // Leaving the grid posts the need being typed.
    dbgNecessidades->installEventFilter(this);
    EscondeColunasSituacao();
}

void TfrmConstituirEquipe::declaraCandidatos()
{
    DataSet& c = cdsTempCandidatos;
    c.addField(kIndice, FieldType::Integer).visible = false;
    const auto de = [this](const Record& r) -> const CandidatoEquipe* {
        const int i = r.value(kIndice).toInt();
        return i >= 0 && i < m_candidatos.size() ? &m_candidatos[i] : nullptr;
    };
    c.addCalculatedField(QStringLiteral("Selecionado"), FieldType::Blob, [de](const Record& r) -> QVariant {
        static const QByteArray vazia = CaixaMarcada(false);
        static const QByteArray marcada = CaixaMarcada(true);
        const CandidatoEquipe* x = de(r);
        return x && x->Selecionado ? marcada : vazia;
    });
    c.addCalculatedField(QStringLiteral("Area"), FieldType::String, [de](const Record& r) -> QVariant {
        const CandidatoEquipe* x = de(r);
        return x ? x->Area : QString();
    }).label = QStringLiteral("Área");
    c.addCalculatedField(QStringLiteral("Nome"), FieldType::String, [de](const Record& r) -> QVariant {
        const CandidatoEquipe* x = de(r);
        return x ? x->Nome : QString();
    });
    const char* const opcoes[3] = {"Opcao1", "Opcao2", "Opcao3"};
    for (int k = 0; k < 3; ++k)
        c.addCalculatedField(QString::fromLatin1(opcoes[k]), FieldType::String, [de, k](const Record& r) -> QVariant {
            const CandidatoEquipe* x = de(r);
            if (!x)
                return QString();
            const double v = k == 0 ? x->Opcao1 : k == 1 ? x->Opcao2 : x->Opcao3;
            // An option the function does not have is blank.
            return k > 0 && v == -1 ? QString() : textoOpcao(v);
        }).label = QStringLiteral("Opção %1 (%)").arg(k + 1);
    c.addCalculatedField(QStringLiteral("ColaboradorID"), FieldType::Integer, [de](const Record& r) -> QVariant {
        const CandidatoEquipe* x = de(r);
        return x ? x->ColaboradorID : 0;
    }).visible = false;
    c.createDataSet();
    c.setReadOnly(true);

    dbgCandidatos->setTitleSort(false);
    dbgCandidatos->setZebra(false);
    dbgCandidatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgCandidatos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgCandidatos->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgCandidatos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ligaGradeCandidatos();
    connect(&c, &DataSet::currentChanged, this, [this] { candidatoMudou(); });
}

void TfrmConstituirEquipe::ligaGradeCandidatos()
{
    dbgCandidatos->setDataSet(&cdsTempCandidatos);
    platform::ui::DataSetModel* m = dbgCandidatos->dataSetModel();
    m->setColumns({QStringLiteral("Selecionado"), QStringLiteral("Area"), QStringLiteral("Nome"), QStringLiteral("Opcao1"),
                   QStringLiteral("Opcao2"), QStringLiteral("Opcao3")});
    m->setPictureColumn(QStringLiteral("Selecionado"), 16);
    m->addColorRule([this](const Record& r, const QString& campo) -> CellStyle {
        CellStyle s;
        const int i = r.value(kIndice).toInt();
        const CandidatoEquipe* x = i >= 0 && i < m_candidatos.size() ? &m_candidatos[i] : nullptr;
        if (!x)
            return s;
        const QString f = campo.toLower();
        if (f == QLatin1String("selecionado")) {
            if (x->EmEquipe)
                s.background = kOutraEquipe;
        } else if (f.startsWith(QLatin1String("opcao"))) {
            const int k = f.right(1).toInt();
            const double v = k == 1 ? x->Opcao1 : k == 2 ? x->Opcao2 : x->Opcao3;
            if (v >= 0 && v < 50) {
                s.background = kNaoRecomendada;
                s.foreground = Qt::white;
                s.bold = true;
            }
        } else if (f == QLatin1String("nome") && !x->Selecionado && x->SelecionadoParaCor) {
            s.background = kSelecionadoNaListagem;
            s.foreground = Qt::white;
            s.bold = true;
        }
        // The candidates of consecutive needs in bands.
        if (!s.background && x->Situacao % 2 == 0)
            s.background = platform::ui::Grid::zebraColor();
        return s;
    });
}

void TfrmConstituirEquipe::montaLegenda()
{
    auto* grade = qobject_cast<QGridLayout*>(ui->grpLegenda->layout());
    const struct {
        const char* titulo;
        QColor cores[3];
        const char* textos[3];
    } colunas[] = {
        {"Situação da Análise", {kAnalise[0], kAnalise[1], kAnalise[2]},
         {"Foi encontrada a quantidade de colaboradores necessária", "Não foi encontrada a quantidade necessária de colaboradores",
          "Nenhum colaborador encontrado para necessidade"}},
        {"Situação do Candidato", {kNaoRecomendada, kSelecionadoNaListagem, kOutraEquipe},
         {"Compatibilidade não recomendada para a função", "Colaborador selecionado na listagem",
          "Colaborador se encontra em outra(s) equipe(s)"}},
        {"Situação da Formação", {kFormacaoMais, kFormacaoExata, kFormacaoAberta},
         {"Foram selecionados mais colaboradores que a necessidade", "Foi selecionada a quantidade exata da necessidade",
          "Necessidade em aberto"}},
    };
    for (int c = 0; c < 3; ++c) {
        auto* titulo = new QLabel(QString::fromUtf8(colunas[c].titulo), ui->grpLegenda);
        QFont negrito = titulo->font();
        negrito.setBold(true);
        titulo->setFont(negrito);
        grade->addWidget(titulo, 0, c * 2, 1, 2);
        for (int l = 0; l < 3; ++l) {
            auto* caixa = new QLabel(ui->grpLegenda);
            caixa->setFixedSize(14, 14);
            caixa->setAutoFillBackground(true);
            QPalette p = caixa->palette();
            p.setColor(QPalette::Window, colunas[c].cores[l]);
            caixa->setPalette(p);
            caixa->setFrameShape(QFrame::Box);
            grade->addWidget(caixa, l + 1, c * 2);
            grade->addWidget(new QLabel(QString::fromUtf8(colunas[c].textos[l]), ui->grpLegenda), l + 1, c * 2 + 1);
        }
    }
}

// ---- needs -----------------------------------------------------------------------------------------

QSet<int> TfrmConstituirEquipe::PerfisUsados() const
{
    QSet<int> usados;
    const int f = cdsTempNecessidades.fieldIndex(QStringLiteral("AreaAtividadePerfilIdealID"));
    for (int r = 0; r < cdsTempNecessidades.recordCount(); ++r)
        usados.insert(cdsTempNecessidades.value(r, f).toInt());
    return usados;
}

void TfrmConstituirEquipe::AdicionaNecessidade(int AreaAtividadePerfilIdealID, const QString& Area, int Qtd,
                                               int AreaAtividadeID, double Comp)
{
    // The next priority is above every one in use, so two needs never share one.
    int maior = 0;
    const int p = cdsTempNecessidades.fieldIndex(QStringLiteral("Prioridade"));
    for (int r = 0; r < cdsTempNecessidades.recordCount(); ++r)
        maior = std::max(maior, cdsTempNecessidades.value(r, p).toInt());
    m_gravandoNecessidade = true;
    // The function's name is the user's to read only; the form writes it.
    platform::db::Field& area = cdsTempNecessidades.field(QStringLiteral("Area"));
    area.readOnly = false;
    const auto somenteLeitura = qScopeGuard([&area] { area.readOnly = true; });
    try {
        cdsTempNecessidades.append();
        cdsTempNecessidades.setValue(QStringLiteral("AreaAtividadePerfilIdealID"), AreaAtividadePerfilIdealID);
        cdsTempNecessidades.setValue(QStringLiteral("Area"), Area.left(200));
        cdsTempNecessidades.setValue(QStringLiteral("Qtd"), Qtd);
        cdsTempNecessidades.setValue(QStringLiteral("AreaAtividadeID"), AreaAtividadeID);
        cdsTempNecessidades.setValue(QStringLiteral("Prioridade"), maior + 10);
        cdsTempNecessidades.setValue(QStringLiteral("Comp"), Comp);
        cdsTempNecessidades.post();
    } catch (...) {
        m_gravandoNecessidade = false;
        cdsTempNecessidades.cancel();
        throw;
    }
    m_gravandoNecessidade = false;
    ColaboradorNecessidade += Qtd;
    atualizaContadores();
    if (!m_candidatos.isEmpty())
        LimpaCandidatos();
    dbgNecessidades->adjustColumnWidths();
    EscondeColunasSituacao();
}

void TfrmConstituirEquipe::necessidadeBeforePost(DataSet& ds)
{
    if (m_gravandoNecessidade)
        return;
    if (ds.value(QStringLiteral("Area")).toString().isEmpty())
        throw platform::Abort{};
    const QVariant prioridade = ds.value(QStringLiteral("Prioridade"));
    const bool mudouPrioridade = prioridade != ds.originalValue(QStringLiteral("Prioridade"));
    if (mudouPrioridade) {
        const int p = ds.fieldIndex(QStringLiteral("Prioridade"));
        for (int r = 0; r < ds.recordCount(); ++r) {
            if (r == ds.currentRow() || ds.value(r, p).isNull() || ds.value(r, p).toInt() != prioridade.toInt())
                continue;
            Mensagem::atencao(QStringLiteral("Já existe uma necessidade com a prioridade ") + prioridade.toString()
                                  + QStringLiteral("."),
                              this);
            const int coluna = dbgNecessidades->dataSetModel()->columnOfField(QStringLiteral("Prioridade"));
            dbgNecessidades->setCurrentIndex(dbgNecessidades->model()->index(ds.currentRow(), coluna));
            dbgNecessidades->setFocus();
            throw platform::Abort{};
        }
    }
    const QVariant qtd = ds.value(QStringLiteral("Qtd"));
    const QVariant qtdAntes = ds.originalValue(QStringLiteral("Qtd"));
    const bool mudouQtd = qtd.toInt() != qtdAntes.toInt();
    const bool mudouComp = ds.value(QStringLiteral("Comp")).toDouble() != ds.originalValue(QStringLiteral("Comp")).toDouble();
    if (mudouQtd || mudouComp || mudouPrioridade) {
        LimpaCandidatos();
        EscondeColunasSituacao();
    }
    if (mudouQtd) {
        ColaboradorNecessidade += qtd.toInt() - qtdAntes.toInt();
        atualizaContadores();
    }
}

void TfrmConstituirEquipe::actAdicionarNecessidadeExecute()
{
    try {
        GravaSeEditando(cdsTempNecessidades);
        EscondeColunasSituacao();
        QPointer<TfrmConstituirEquipeNecessidade> dialogo = new TfrmConstituirEquipeNecessidade(*this);
        dialogo->exec();
        delete dialogo.data();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmConstituirEquipe::actExcluirNecessidadeExecute()
{
    if (!cdsTempNecessidades.isOpen() || cdsTempNecessidades.isEmpty())
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir a necessidade selecionada?"), this))
        return;
    try {
        if (cdsTempNecessidades.isEditing())
            cdsTempNecessidades.cancel();
        ColaboradorNecessidade -= cdsTempNecessidades.value(QStringLiteral("Qtd")).toInt();
        atualizaContadores();
        cdsTempNecessidades.remove();
        EscondeColunasSituacao();
        LimpaCandidatos();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

bool TfrmConstituirEquipe::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving the needs grid (not for its own cell editor) posts the need being typed.
    if (objeto == dbgNecessidades && evento->type() == QEvent::FocusOut && !m_postandoAoSair
        && cdsTempNecessidades.isEditing() && !dbgNecessidades->isAncestorOf(QApplication::focusWidget())) {
        m_postandoAoSair = true;
        try {
            cdsTempNecessidades.post();
        } catch (const platform::Abort&) {
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
        }
        m_postandoAoSair = false;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmConstituirEquipe::EscondeColunasSituacao()
{
    mostraColunasSituacao(false, false);
}

void TfrmConstituirEquipe::mostraColunasSituacao(bool analise, bool formacao)
{
    platform::ui::DataSetModel* m = dbgNecessidades->dataSetModel();
    const int a = m->columnOfField(QStringLiteral("calcSituacaoAnalise"));
    const int f = m->columnOfField(QStringLiteral("calcSituacaoFormacao"));
    dbgNecessidades->setColumnHidden(a, !analise);
    dbgNecessidades->setColumnHidden(f, !formacao);
    // At least as wide as their titles.
    QHeaderView* titulos = dbgNecessidades->horizontalHeader();
    if (analise)
        dbgNecessidades->setColumnWidth(a, std::max(kLarguraAnalise, titulos->sectionSizeHint(a) + 10));
    if (formacao)
        dbgNecessidades->setColumnWidth(f, std::max(kLarguraFormacao, titulos->sectionSizeHint(f) + 10));
}

// ---- candidates ---------------------------------------------------------------------------------------

CriterioBusca TfrmConstituirEquipe::Criterio() const
{
    return rbMaisCompativeis->isChecked() ? CriterioBusca::MaisCompativeis : CriterioBusca::PrioridadeQuantidade;
}

void TfrmConstituirEquipe::LimpaCandidatos()
{
    m_candidatos.clear();
    mostraCandidatos();
}

void TfrmConstituirEquipe::mostraCandidatos()
{
    DataSet& c = cdsTempCandidatos;
    // The grid is told once, not once per row.
    dbgCandidatos->setDataSet(nullptr);
    c.close();
    c.setReadOnly(false);
    c.createDataSet();
    for (int i = 0; i < m_candidatos.size(); ++i) {
        c.append();
        c.setValue(kIndice, i);
        c.post();
    }
    c.mergeChangeLog();
    c.setReadOnly(true);
    ligaGradeCandidatos();
    c.first();
    dbgCandidatos->adjustColumnWidths();
}

const CandidatoEquipe* TfrmConstituirEquipe::candidatoAtual() const
{
    if (!cdsTempCandidatos.isOpen() || cdsTempCandidatos.isEmpty())
        return nullptr;
    const int i = cdsTempCandidatos.value(kIndice).toInt();
    return i >= 0 && i < m_candidatos.size() ? &m_candidatos[i] : nullptr;
}

void TfrmConstituirEquipe::candidatoMudou()
{
    // The needs follow the candidate: his need is shown.
    const CandidatoEquipe* c = candidatoAtual();
    if (!c || c->Situacao < 0 || c->Situacao >= m_necessidadesBusca.size() || cdsTempNecessidades.isEditing())
        return;
    cdsTempNecessidades.locate(QStringLiteral("AreaAtividadePerfilIdealID"),
                               m_necessidadesBusca[c->Situacao].AreaAtividadePerfilIdealID);
}

void TfrmConstituirEquipe::actBuscarUsuariosExecute()
{
    try {
        GravaSeEditando(cdsTempNecessidades);
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    if (ContadorLista() <= 0) {
        Mensagem::atencao(QStringLiteral("Necessário no mínimo um colaborador na lista."), this);
        return;
    }
    if (cdsTempNecessidades.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Preencha ao menos uma necessidade para realizar a pesquisa."), this);
        return;
    }
    CursorGuard ampulheta;
    imgBuscando->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        LimpaCandidatos();
        m_necessidadesBusca.clear();
        m_posicaoNecessidade.clear();
        QList<NecessidadeEquipe> necessidades;
        const DataSet& n = cdsTempNecessidades;
        for (int r = 0; r < n.recordCount(); ++r) {
            const Record x = n.record(r);
            NecessidadeEquipe ne;
            ne.AreaAtividadePerfilIdealID = x.value(QStringLiteral("AreaAtividadePerfilIdealID")).toInt();
            ne.Area = x.value(QStringLiteral("Area")).toString();
            ne.Qtd = x.value(QStringLiteral("Qtd")).toInt();
            ne.AreaAtividadeID = x.value(QStringLiteral("AreaAtividadeID")).toInt();
            ne.Prioridade = x.value(QStringLiteral("Prioridade")).toInt();
            ne.Comp = x.value(QStringLiteral("Comp")).toDouble();
            necessidades.append(ne);
        }
        const QList<PessoaAnalisada> lista = ListaAnalise();
        QList<int> pessoas;
        pessoas.reserve(lista.size());
        for (const PessoaAnalisada& p : lista)
            pessoas.append(p.ColaboradorID);

        platform::db::Database& db = dm->sqlConnMSSQL();
        PontuacoesEquipe notas(db, vEmpresaID);
        notas.LeAnalises(pessoas);
        for (const NecessidadeEquipe& ne : necessidades)
            notas.LeFuncao(ne.AreaAtividadeID);
        const QSet<int> emEquipe = PessoasEmEquipe(db, vEmpresaID);

        m_criterioBusca = Criterio();
        ResultadoBusca r = BuscaCandidatos(
            lista, necessidades, m_criterioBusca,
            [&notas](int funcao, int pessoa) { return notas.Pontua(funcao, pessoa); }, emEquipe);
        m_necessidadesBusca = std::move(r.Necessidades);
        for (int i = 0; i < m_necessidadesBusca.size(); ++i)
            m_posicaoNecessidade.insert(m_necessidadesBusca[i].AreaAtividadePerfilIdealID, i);
        m_candidatos = std::move(r.Candidatos);
        mostraCandidatos();
        mostraColunasSituacao(true, !m_candidatos.isEmpty());
        dbgNecessidades->viewport()->update();
        if (!r.Erros.isEmpty()) {
            QStringList mostrados = r.Erros.mid(0, 10);
            if (r.Erros.size() > 10)
                mostrados << QStringLiteral("… e mais %1.").arg(r.Erros.size() - 10);
            Mensagem::aviso(QStringLiteral("Não foi possível calcular a compatibilidade de:\r") + mostrados.join(QStringLiteral("\r")),
                            this);
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    imgBuscando->hide();
    cdsTempCandidatos.first();
}

void TfrmConstituirEquipe::dbgCandidatosDblClick()
{
    const int linha = cdsTempCandidatos.isOpen() && !cdsTempCandidatos.isEmpty() ? cdsTempCandidatos.value(kIndice).toInt() : -1;
    if (linha < 0 || linha >= m_candidatos.size())
        return;
    AlternaSelecao(m_candidatos, linha, m_criterioBusca, m_necessidadesBusca);
    dbgCandidatos->viewport()->update();
    dbgNecessidades->viewport()->update();
}

void TfrmConstituirEquipe::btnRelatorioClick()
{
    const RelatorioCompatibilidadePerfilFuncao& relatorio = RelatorioCompatibilidadePerfilFuncaoRegistrado();
    if (!relatorio)
        return;
    const CandidatoEquipe* c = candidatoAtual();
    if (!c) {
        Mensagem::atencao(QStringLiteral("Não a Colaborador selecionado.\r\rSelecione um colaborador e tente novamente."), this);
        return;
    }
    const int posicao = cdsTempCandidatos.recNo();
    try {
        CursorGuard ampulheta;
        relatorio(this, c->ColaboradorID, vEmpresaID, c->AreaAtividadeID);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    if (cdsTempCandidatos.isOpen() && posicao > 0 && posicao <= cdsTempCandidatos.recordCount())
        cdsTempCandidatos.moveTo(posicao);
}

void TfrmConstituirEquipe::btnMontarEquipeClick()
{
    if (m_candidatos.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Necessário selecionar ao menos um colaborador para formar uma equipe."), this);
        return;
    }
    const QList<int> membros = MembrosSelecionados(m_candidatos);
    if (membros.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Necessário selecionar ao menos um colaborador.\r\r"
                                         "Para selecionar dê um duplo clique em cima do colaborador."),
                          this);
        return;
    }
    const std::optional<QString> resposta =
        Mensagem::entrada(QStringLiteral("Criando Equipe"), QStringLiteral("Insira o nome da nova equipe:"), QString(), false, this);
    const QString nome = resposta ? resposta->trimmed() : QString();
    if (nome.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Necessário informar um nome para a equipe."), this);
        return;
    }
    constexpr int kTamanhoNome = 150;
    if (nome.size() > kTamanhoNome) {
        Mensagem::atencao(platform::db::textTooLongMessage(QStringLiteral("Nome"), kTamanhoNome, int(nome.size())), this);
        return;
    }
    qint64 equipe = 0;
    try {
        CursorGuard ampulheta;
        equipe = CriaEquipeComMembros(dm->sqlConnMSSQL(), vEmpresaID, nome, membros);
    } catch (const std::exception& e) {
        // Nothing was written: the candidates and the user's choices stay for another try.
        Mensagem::aviso(e, this);
        return;
    }

    if (Mensagem::pergunta(QStringLiteral("Equipe ") + nome + QStringLiteral(" criada com sucesso.") + QStringLiteral("\r\r")
                               + QStringLiteral("Deseja remover os colaboradores da listagem de colaboradores que serão analisados?"),
                           this)) {
        const QSet<int> adicionados(membros.cbegin(), membros.cend());
        for (int i = lstColaboradores->count() - 1; i >= 0; --i) {
            const int pessoa = lstColaboradores->item(i)->data(Qt::UserRole).toInt();
            if (adicionados.contains(pessoa)) {
                m_naLista.remove(pessoa);
                delete lstColaboradores->takeItem(i);
            }
        }
    }
    try {
        CursorGuard ampulheta;
        LimpaCandidatos();
        EscondeColunasSituacao();
        pgcEtapas->setCurrentWidget(tabEtapa1);
        pgcFontes->setCurrentWidget(tabPorEquipe);
        abreFontes(equipe);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaBotoes();
}
