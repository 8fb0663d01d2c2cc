#include "core/arquivos/ufrmGerenciadorArquivos.h"

#include "ui_ufrmGerenciadorArquivos.h"

#include "core/Utils.h"
#include "core/UtilsRelatorio.h"
#include "core/acesso/uAcesso.h"
#include "core/arquivos/uArquivos.h"
#include "core/arquivos/ufrmVisualizarArquivoPDF.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Shell.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ShowErrors.h"
#include "platform/ui/Teardown.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QToolButton>

#include <optional>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::Glyph;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

const QString kChave = QStringLiteral("ArquivosID");

platform::db::Database& banco()
{
    if (!dm)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    return dm->sqlConnMSSQL();
}

} // namespace

TfrmGerenciadorArquivos::TfrmGerenciadorArquivos(QWidget* owner, int TreinamentoID)
    : QDialog(owner), vTreinamentoID(TreinamentoID), cdsA(this), cdsU(this), ui(std::make_unique<Ui::TfrmGerenciadorArquivos>())
{
    ui->setupUi(this);
    lblTitulo = ui->lblTitulo;
    lblObs = ui->lblObs;
    DBGrid1 = ui->DBGrid1;
    dbmObs = ui->dbmObs;
    actSalvar = ui->actSalvar;
    actExcluir = ui->actExcluir;
    actDownload = ui->actDownload;
    actNovo = ui->actNovo;
    btnFechar = ui->btnFechar;
    ui->imgPainel->setPixmap(platform::ui::renderIcon({Glyph::Document, QColor(0x1e, 0x63, 0xb0), Glyph::Link, QColor(0x2e, 0x7d, 0x32)},
                                                      64, devicePixelRatioF()));

    if (dm) {
        cdsA.setDatabase(dm->sqlConnMSSQL());
        cdsU.setDatabase(dm->sqlConnMSSQL());
    }
    cdsU.setObjectName(QStringLiteral("cdsU"));
    cdsU.setCommandText(SqlUsuariosArquivos());
    cdsU.setReadOnly(true);

    cdsA.setObjectName(QStringLiteral("cdsA"));
    cdsA.setCommandText(SqlArquivos());
    cdsA.setUpdateTable(QStringLiteral("Arquivos"), kChave);
    cdsA.addField(kChave, FieldType::Integer).visible = false;
    cdsA.addField(QStringLiteral("EmpresaID"), FieldType::Integer).visible = false;
    cdsA.addField(QStringLiteral("TreinamentoID"), FieldType::Integer).visible = false;
    auto& titulo = cdsA.addField(QStringLiteral("Titulo"), FieldType::String, 100);
    titulo.required = true;
    titulo.label = QStringLiteral("Título");
    auto& nome = cdsA.addField(QStringLiteral("NomeArquivo"), FieldType::String, 100);
    nome.readOnly = true;
    nome.label = QStringLiteral("Nome do Arquivo");
    auto& bytes = cdsA.addField(QStringLiteral("Bytes"), FieldType::Integer);
    bytes.readOnly = true;
    bytes.visible = false;
    cdsA.addField(QStringLiteral("Obs"), FieldType::Memo).visible = false;
    auto& data = cdsA.addField(QStringLiteral("DataHora"), FieldType::DateTime);
    data.readOnly = true;
    data.label = QStringLiteral("Data e Hora");
    data.displayFormat = QStringLiteral("dd/MM/yyyy hh:mm:ss");
    cdsA.addField(QStringLiteral("UsuarioID"), FieldType::Integer).visible = false;
    // Kilobytes, rounded up: a file of a few bytes is 1 KB, an empty one 0.
    auto& kb = cdsA.addCalculatedField(QStringLiteral("calcTamanhoKB"), FieldType::Integer, [](const Record& r) -> QVariant {
        const qint64 b = r.value(QStringLiteral("Bytes")).toLongLong();
        return (b + 1023) / 1024;
    });
    kb.label = QStringLiteral("Tamanho (KB)");
    kb.displayFormat = QStringLiteral("#,##0");
    cdsA.addCalculatedField(QStringLiteral("calcUsuario"), FieldType::String, [this](const Record& r) -> QVariant {
        return m_usuarios.value(r.value(QStringLiteral("UsuarioID")).toInt());
    }).label = QStringLiteral("Inserido Por");
    // Rows come only from "Novo".
    cdsA.beforeInsert = [this](DataSet&) {
        if (!PodeInserir)
            throw platform::Abort{};
    };
    cdsA.afterScroll = [this](DataSet&) { cdsAAfterScroll(); };

    DBGrid1->setDataSet(&cdsA);
    DBGrid1->dataSetModel()->setColumns({QStringLiteral("Titulo"), QStringLiteral("NomeArquivo"), QStringLiteral("calcTamanhoKB"),
                                         QStringLiteral("calcUsuario"), QStringLiteral("DataHora")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    // The title takes the room the other columns leave.
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(1, 190);
    DBGrid1->setColumnWidth(2, 95);
    DBGrid1->setColumnWidth(3, 130);
    DBGrid1->setColumnWidth(4, 140);
    auto* campos = new platform::ui::FieldBinder(cdsA, this);
    campos->bindMemo(dbmObs, QStringLiteral("Obs"));

    const struct {
        QToolButton* botao;
        QAction* acao;
        platform::ui::IconSpec icone;
    } botoes[] = {
        {ui->spdSalvar, actSalvar, {Glyph::Check, QColor(0x2e, 0x7d, 0x32)}},
        {ui->spdExcluir, actExcluir, {Glyph::Document, QColor(0xb0, 0x30, 0x30), Glyph::Warning, QColor(0xb0, 0x30, 0x30)}},
        {ui->spdDownload, actDownload, {Glyph::Import, QColor(0x1e, 0x63, 0xb0)}},
        {ui->spdNovo, actNovo, {Glyph::Document, QColor(0x2e, 0x7d, 0x32), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}},
    };
    for (const auto& b : botoes) {
        b.acao->setIcon(platform::ui::makeIcon(b.icone));
        platform::ui::showAction(b.botao, b.acao);
        b.botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b.botao->setAutoRaise(true);
    }
    connect(actNovo, &QAction::triggered, this, [this] { platform::ui::runShowingErrors(this, [this] { actNovoExecute(); }); });
    connect(actSalvar, &QAction::triggered, this, [this] { platform::ui::runShowingErrors(this, [this] { actSalvarExecute(); }); });
    connect(actExcluir, &QAction::triggered, this, [this] { platform::ui::runShowingErrors(this, [this] { actExcluirExecute(); }); });
    connect(actDownload, &QAction::triggered, this,
            [this] { platform::ui::runShowingErrors(this, [this] { actDownloadExecute(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(&cdsA, &DataSet::resetDone, this, &TfrmGerenciadorArquivos::AtualizaAcoes);
    connect(&cdsA, &DataSet::stateChanged, this, &TfrmGerenciadorArquivos::AtualizaAcoes);
    connect(&cdsA, &DataSet::currentChanged, this, &TfrmGerenciadorArquivos::AtualizaAcoes);

    EscolheArquivos = [](QWidget* pai) {
        return QFileDialog::getOpenFileNames(pai, QStringLiteral("Selecione um Arquivo:"),
                                             QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    };
    EscolheDestino = [](QWidget* pai, const QString& sugestao) {
        return QFileDialog::getSaveFileName(
            pai, QStringLiteral("Escolha o local para salvar"),
            QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QLatin1Char('/') + sugestao);
    };
    MostraArquivo = [](QWidget* pai, const QString& caminho) { AbreVisualizadorArquivo(pai, caminho, true); };

    AbreDataSetEmpresa(cdsU);
    for (cdsU.first(); !cdsU.eof(); cdsU.next())
        m_usuarios.insert(cdsU.value(QStringLiteral("UsuarioID")).toInt(),
                          NomeQuemInseriu(cdsU.value(QStringLiteral("Apelido")).toString(), cdsU.value(QStringLiteral("Nome")).toString()));
    if (vTreinamentoID > 0 && dm) {
        lblTitulo->setText(QStringLiteral("Gerenciamento do Treinamento '") + TituloTreinamento(banco(), dm->EmpresaID, vTreinamentoID)
                           + QLatin1Char('\''));
        AbreArquivos();
    }
    // The files are part of the training: its level decides what may change here (level 1
    // sees and downloads only); a level of their own, where a group has one, restricts too.
    AplicaAcessoFormulario(this);
    AplicaAcessoFormulario(this, QStringLiteral("frmGestaoTreinamento"));
    AtualizaAcoes();
}

TfrmGerenciadorArquivos::~TfrmGerenciadorArquivos()
{
    platform::ui::deleteChildrenExcept(this, {&cdsA, &cdsU});
}

void TfrmGerenciadorArquivos::AbreArquivos(qint64 manter)
{
    cdsA.close();
    cdsA.setParam(QStringLiteral("TreinamentoID"), vTreinamentoID);
    AbreDataSetEmpresa(cdsA);
    if (manter > 0)
        cdsA.locate(kChave, manter);
    cdsAAfterScroll();
}

void TfrmGerenciadorArquivos::AtualizaAcoes()
{
    const bool aberto = cdsA.isOpen();
    const bool tem = aberto && !cdsA.isEmpty();
    // What the access rights took away stays off.
    const auto habilita = [](QAction* acao, bool ligada) { acao->setEnabled(ligada && !acao->property(kSemAcesso).toBool()); };
    habilita(actNovo, aberto);
    habilita(actSalvar, aberto && (cdsA.isEditing() || cdsA.hasPendingChanges()));
    habilita(actExcluir, tem);
    habilita(actDownload, tem);
    dbmObs->setEnabled(tem);
    dbmObs->setReadOnly(cdsA.readOnly());
}

void TfrmGerenciadorArquivos::cdsAAfterScroll()
{
    const QString nome = cdsA.isOpen() && !cdsA.isEmpty() ? cdsA.value(QStringLiteral("NomeArquivo")).toString() : QString();
    lblObs->setText(nome.isEmpty() ? QStringLiteral("Observação do Arquivo -:")
                                   : QStringLiteral("Observação do Arquivo '") + nome + QStringLiteral("':"));
}

void TfrmGerenciadorArquivos::actNovoExecute()
{
    if (!cdsA.isOpen())
        return;
    const QStringList escolhidos = EscolheArquivos(this);
    if (escolhidos.isEmpty())
        return;
    // Titles or notes typed before are kept, not lost by the re-read below.
    if (!GravaEAplica(cdsA))
        return;
    std::optional<platform::ui::CursorGuard> ampulheta(std::in_place);
    PodeInserir = true;
    struct Restaura {
        bool& flag;
        ~Restaura() { flag = false; }
    } restaura{PodeInserir};

    QStringList salvos;
    QStringList erros;
    qint64 ultimo = 0;
    // Told at once, with the normal cursor over the box.
    const auto recusa = [&](const QString& nome, const QString& motivo) {
        ampulheta.reset();
        Mensagem::atencao(motivo, this);
        ampulheta.emplace();
        erros << nome;
    };
    for (const QString& caminho : escolhidos) {
        const qint64 tamanho = RetornaTamanhoArquivo(caminho);
        const QString nome = RetornaNomeArquivo(caminho);
        if (const QString motivo = RecusaArquivoNovo(nome, tamanho); !motivo.isEmpty()) {
            recusa(nome, motivo);
            continue;
        }
        try {
            QFile f(caminho);
            if (tamanho < 0 || !f.open(QIODevice::ReadOnly))
                throw platform::Error(f.errorString());
            // Read no more than the limit, whatever the file grew to meanwhile.
            const QByteArray conteudo = f.read(TamanhoMaximoArquivo + 1);
            if (conteudo.size() > TamanhoMaximoArquivo)
                throw platform::Error(QStringLiteral("Arquivo maior que 10MB."));
            ultimo = InsereArquivo(banco(), dm->EmpresaID, dm->UsuarioID, vTreinamentoID, nome, conteudo,
                                   platform::sys::Clock::local());
            salvos << nome;
        } catch (const std::exception&) {
            erros << nome;
        }
    }
    AbreArquivos(ultimo);

    const QString resumo = ResumoArquivosAdicionados(salvos, erros);
    ampulheta.reset();
    Mensagem::mostra(QStringLiteral("Aviso"), resumo, Icone::Informacao, this);
}

void TfrmGerenciadorArquivos::actSalvarExecute()
{
    GravaEAplica(cdsA);
    AtualizaAcoes();
}

void TfrmGerenciadorArquivos::actExcluirExecute()
{
    if (!cdsA.isOpen() || cdsA.isEmpty())
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem Certeza que Quer Excluír Este Arquivo?"), this))
        return;
    const qint64 id = cdsA.value(kChave).toLongLong();
    // Other rows' edits first, so the re-read loses none.
    if (!GravaEAplica(cdsA))
        return;
    platform::ui::CursorGuard ampulheta;
    ExcluiArquivo(banco(), dm->EmpresaID, id);
    AbreArquivos();
}

void TfrmGerenciadorArquivos::actDownloadExecute()
{
    if (!cdsA.isOpen() || cdsA.isEmpty())
        return;
    GravaSeEditando(cdsA);
    const QString nome = NomeArquivoSeguro(cdsA.value(QStringLiteral("NomeArquivo")).toString());
    const qint64 id = cdsA.value(kChave).toLongLong();
    if (TipoDocumentoDoNome(nome) != TipoDocumento::Outro) {
        QString copia;
        {
            platform::ui::CursorGuard ampulheta;
            const QByteArray conteudo = LeConteudoArquivo(banco(), dm->EmpresaID, id);
            copia = CaminhoTemporarioArquivo(nome);
            GravaArquivoPrivado(copia, conteudo);
        }
        MostraArquivo(this, copia);
        return;
    }
    const QString destino = EscolheDestino(this, nome);
    if (destino.isEmpty())
        return;
    {
        platform::ui::CursorGuard ampulheta;
        const QByteArray conteudo = LeConteudoArquivo(banco(), dm->EmpresaID, id);
        QSaveFile f(destino);
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
            throw platform::Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(destino), f.errorString());
    }
    // A file a desktop would run is saved, never offered to be opened.
    if (ArquivoExecutavel(nome) || ArquivoExecutavel(destino)) {
        Mensagem::atencao(QStringLiteral("Download completado com sucesso!"), this);
        return;
    }
    if (Mensagem::pergunta(QStringLiteral("Download completado com sucesso!\r\rDeseja executar o arquivo?"), this))
        platform::sys::Shell::open(destino);
}

void TfrmGerenciadorArquivos::reject()
{
    // "&Fechar", Esc and the window's close all end here: a title or note being typed is
    // stored first, and a refusal keeps the window open.
    if (cdsA.isOpen() && (cdsA.isEditing() || cdsA.hasPendingChanges())) {
        bool gravou = false;
        platform::ui::runShowingErrors(this, [&] { gravou = GravaEAplica(cdsA); });
        if (!gravou)
            return;
    }
    QDialog::reject();
}
