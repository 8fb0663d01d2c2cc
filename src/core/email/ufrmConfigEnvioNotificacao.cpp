#include "core/email/ufrmConfigEnvioNotificacao.h"

#include "ui_ufrmConfigEnvioNotificacao.h"

#include "core/Utils.h"
#include "core/uCaixaMarcada.h"
#include "core/email/uEmail.h"
#include "core/udm.h"
#include "hosted/ListaEmails.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {
const QString kChaveConfigEnvioNotificacao = QStringLiteral("TreinamentoEmailID");
const QString kColaboradorID = QStringLiteral("ColaboradorID");
} // namespace

TfrmConfigEnvioNotificacao::TfrmConfigEnvioNotificacao(QWidget* owner, int Treinamento, int TreinamentoEmail)
    : QDialog(owner), TreinamentoID(Treinamento), treinamentoEmailID(std::max(0, TreinamentoEmail)), cdsTE(this), cdsEC(this),
      cdsC(this), ui(std::make_unique<Ui::TfrmConfigEnvioNotificacao>())
{
    ui->setupUi(this);
    dbgColaborador = ui->dbgColaborador;
    dtpDia = ui->dtpDia;
    txtHora = ui->txtHora;
    edtAssunto = ui->edtAssunto;
    memMensagem = ui->memMensagem;
    memCC = ui->memCC;
    memCCO = ui->memCCO;
    btnSelecionarTodos = ui->btnSelecionarTodos;
    btnRemoverSelecao = ui->btnRemoverSelecao;
    btnSalvar = ui->btnSalvar;
    btnFechar = ui->btnFechar;
    platform::ui::FieldBinder::applyMask(txtHora, platform::ui::Mascara::Hora);

    cdsTE.setObjectName(QStringLiteral("cdsTE"));
    cdsEC.setObjectName(QStringLiteral("cdsEC"));
    cdsC.setObjectName(QStringLiteral("cdsC"));
    if (dm)
        for (DataSet* ds : {&cdsTE, &cdsEC, &cdsC})
            ds->setDatabase(dm->sqlConnMSSQL());
    for (const auto& [nome, tipo] : {std::pair{"TreinamentoEmailID", FieldType::Integer}, std::pair{"TreinamentoID", FieldType::Integer},
                                     std::pair{"Data", FieldType::Date}, std::pair{"Hora", FieldType::Time},
                                     std::pair{"CC", FieldType::Memo}, std::pair{"CCO", FieldType::Memo},
                                     std::pair{"Assunto", FieldType::String}, std::pair{"Mensagem", FieldType::Memo},
                                     std::pair{"Descricao", FieldType::Memo}, std::pair{"Enviado", FieldType::Integer}})
        cdsTE.addField(QString::fromLatin1(nome), tipo, QString::fromLatin1(nome) == QLatin1String("Assunto") ? 200 : 0);
    // Only the notification edited (a new one: none), and only of the session company's trainings.
    cdsTE.setCommandText(SqlNotificacaoTreinamento());
    cdsTE.setUpdateTable(QStringLiteral("TreinamentoEmail"), kChaveConfigEnvioNotificacao);
    cdsTE.beforePost = [this](DataSet& ds) { cdsTEBeforePost(ds); };
    cdsTE.afterPost = [this](DataSet& ds) { cdsTEAfterPost(ds); };
    cdsEC.setCommandText(SqlDestinatariosNotificacao());
    cdsEC.setReadOnly(true);
    cdsC.setCommandText(SqlColaboradoresComEmail());
    cdsC.setReadOnly(true);
    cdsC.sortBy(QStringLiteral("Nome"));
    cdsC.addCalculatedField(QStringLiteral("OK"), FieldType::Blob, [this](const Record& r) -> QVariant {
        static const QByteArray vazia = CaixaMarcada(false);
        static const QByteArray marcada = CaixaMarcada(true);
        return m_selecionados.contains(r.value(kColaboradorID).toInt()) ? marcada : vazia;
    });

    dbgColaborador->setDataSet(&cdsC);
    dbgColaborador->dataSetModel()->setColumns({QStringLiteral("OK"), QStringLiteral("Nome")});
    dbgColaborador->dataSetModel()->setColumnTitle(QStringLiteral("OK"), QStringLiteral("Selecionado"));
    dbgColaborador->dataSetModel()->setPictureColumn(QStringLiteral("OK"), 16);
    dbgColaborador->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgColaborador->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgColaborador->horizontalHeader()->setStretchLastSection(true);

    m_campos = new platform::ui::FieldBinder(cdsTE, this);
    m_campos->bindLineEdit(edtAssunto, QStringLiteral("Assunto"));
    m_campos->bindMemo(memMensagem, QStringLiteral("Mensagem"));
    m_campos->bindMemo(memCC, QStringLiteral("CC"));
    m_campos->bindMemo(memCCO, QStringLiteral("CCO"));
    m_campos->bindMemo(ui->memDescricao, QStringLiteral("Descricao"));

    connect(dbgColaborador, &QAbstractItemView::doubleClicked, this, [this] { dbgColaboradorDblClick(); });
    connect(btnSelecionarTodos, &QPushButton::clicked, this, [this] { SelecionaTodos(true); });
    connect(btnRemoverSelecao, &QPushButton::clicked, this, [this] { SelecionaTodos(false); });
    connect(txtHora, &QLineEdit::editingFinished, this, [this] { txtHoraExit(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });

    dtpDia->setDate(platform::sys::Clock::today());
    try {
        const qint64 empresa = dm ? dm->EmpresaID : 0;
        cdsTE.setParam(QStringLiteral("EmpresaID"), empresa);
        cdsTE.setParam(kChaveConfigEnvioNotificacao, treinamentoEmailID);
        cdsTE.open();
        if (treinamentoEmailID > 0 && !cdsTE.isEmpty()) {
            dtpDia->setDate(cdsTE.value(QStringLiteral("Data")).toDate());
            txtHora->setText(cdsTE.value(QStringLiteral("Hora")).toTime().toString(QStringLiteral("HH:mm")));
            cdsTE.edit();
        } else if (treinamentoEmailID > 0) {
            // A key of another company's notification (or one deleted meanwhile) opens nothing.
            throw platform::Error(QStringLiteral("A notificação não foi encontrada."));
        } else if (!dm || !TreinamentoDaEmpresa(dm->sqlConnMSSQL(), int(empresa), TreinamentoID)) {
            throw platform::Error(QStringLiteral("O treinamento não foi encontrado."));
        } else {
            cdsTE.append();
            cdsTE.setValue(QStringLiteral("TreinamentoID"), TreinamentoID);
            cdsTE.setValue(QStringLiteral("Enviado"), 0);
        }
        AbreDataSetEmpresa(cdsC);
        releSelecao(0);
    } catch (const std::exception& e) {
        recusa();
        Mensagem::aviso(e, this);
    }
}

void TfrmConfigEnvioNotificacao::recusa()
{
    // Nothing of it is shown nor written; only "Fechar" is left.
    treinamentoEmailID = 0;
    TreinamentoID = 0;
    if (cdsTE.isEditing())
        cdsTE.cancel();
    cdsTE.close();
    cdsC.close();
    m_selecionados.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{dbgColaborador, dtpDia, txtHora, edtAssunto, memMensagem, memCC, memCCO,
                                                      ui->memDescricao, btnSelecionarTodos, btnRemoverSelecao, btnSalvar})
        w->setEnabled(false);
}

TfrmConfigEnvioNotificacao::~TfrmConfigEnvioNotificacao()
{
    platform::ui::deleteChildrenExcept(this, {&cdsTE, &cdsEC, &cdsC});
}

void TfrmConfigEnvioNotificacao::releSelecao(int manterColaborador)
{
    m_selecionados.clear();
    if (treinamentoEmailID > 0) {
        AbreComParametroInteiro(kChaveConfigEnvioNotificacao, treinamentoEmailID, cdsEC);
        const int f = cdsEC.fieldIndex(kColaboradorID);
        for (int r = 0; r < cdsEC.recordCount(); ++r)
            m_selecionados.insert(cdsEC.value(r, f).toInt());
    }
    const int atual = manterColaborador > 0 ? manterColaborador : (cdsC.isEmpty() ? 0 : cdsC.value(kColaboradorID).toInt());
    cdsC.refresh();
    if (atual > 0)
        cdsC.locate(kColaboradorID, atual);
    dbgColaborador->viewport()->update();
}

void TfrmConfigEnvioNotificacao::cdsTEBeforePost(DataSet& DataSet)
{
    DataSet.setValue(QStringLiteral("Data"), dtpDia->date());
    const QTime hora = QTime::fromString(txtHora->text(), QStringLiteral("HH:mm"));
    DataSet.setValue(QStringLiteral("Hora"), hora.isValid() ? hora : QTime(0, 0));
    // A notification moved to another day or hour is sent again then.
    if (NotificacaoReenvia(DataSet.state() == DataSet::State::Edit, DataSet.value(QStringLiteral("Enviado")).toInt(),
                           DataSet.value(QStringLiteral("Data")), DataSet.originalValue(QStringLiteral("Data")),
                           DataSet.value(QStringLiteral("Hora")), DataSet.originalValue(QStringLiteral("Hora")))) {
        DataSet.setValue(QStringLiteral("Enviado"), 0);
        m_reenviar = true;
    }
    const auto r = ConfereNotificacao(DataSet.value(QStringLiteral("Assunto")).toString(),
                                      DataSet.value(QStringLiteral("Mensagem")).toString(), DataSet.value(QStringLiteral("CC")).toString(),
                                      DataSet.value(QStringLiteral("CCO")).toString(),
                                      [&DataSet](CampoNotificacao campo, const QString& lista) {
                                          DataSet.setValue(campo == CampoNotificacao::CC ? QStringLiteral("CC") : QStringLiteral("CCO"),
                                                           lista);
                                      });
    if (r) {
        Mensagem::mostra(QStringLiteral("Aviso"), r->Motivo, Icone::Informacao, this);
        QWidget* campos[] = {edtAssunto, memMensagem, memCC, memCCO};
        campos[int(r->Campo)]->setFocus();
        throw platform::Abort{};
    }
}

void TfrmConfigEnvioNotificacao::cdsTEAfterPost(DataSet& DataSet)
{
    // Stored at once, so that a new notification has its key before people are chosen.
    treinamentoEmailID = GravaNotificacao(dm->sqlConnMSSQL(), DataSet, m_reenviar);
    m_reenviar = false;
}

bool TfrmConfigEnvioNotificacao::gravaNotificacao()
{
    try {
        GravaSeEditando(cdsTE);
        return treinamentoEmailID > 0;
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
}

void TfrmConfigEnvioNotificacao::AlternaSelecaoColaborador(int ColaboradorID)
{
    GravaDestinatarioNotificacao(dm->sqlConnMSSQL(), treinamentoEmailID, ColaboradorID, !m_selecionados.contains(ColaboradorID));
}

void TfrmConfigEnvioNotificacao::dbgColaboradorDblClick()
{
    if (cdsC.isEmpty() || cdsC.value(kColaboradorID).toInt() <= 0)
        return;
    const int pessoa = cdsC.value(kColaboradorID).toInt();
    if (!gravaNotificacao())
        return;
    try {
        releSelecao(pessoa);
        AlternaSelecaoColaborador(pessoa);
        releSelecao(pessoa);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmConfigEnvioNotificacao::SelecionaTodos(bool Selecionar)
{
    const int atual = cdsC.isEmpty() ? 0 : cdsC.value(kColaboradorID).toInt();
    if (!gravaNotificacao())
        return;
    CursorGuard ampulheta;
    try {
        releSelecao(atual);
        // One transaction: all of them or none (the original retried a failed pass).
        QList<int> pessoas;
        const int f = cdsC.fieldIndex(kColaboradorID);
        for (int r = 0; r < cdsC.recordCount(); ++r)
            pessoas << cdsC.value(r, f).toInt();
        GravaDestinatariosNotificacao(dm->sqlConnMSSQL(), treinamentoEmailID, pessoas, m_selecionados, Selecionar);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    releSelecao(atual);
}

void TfrmConfigEnvioNotificacao::txtHoraExit()
{
    if (!QTime::fromString(txtHora->text(), QStringLiteral("HH:mm")).isValid())
        txtHora->setText(QStringLiteral("00:00"));
}

void TfrmConfigEnvioNotificacao::btnSalvarClick()
{
    txtHoraExit();
    if (cdsTE.isEditing() && !gravaNotificacao())
        return;
    accept();
}

void TfrmConfigEnvioNotificacao::btnFecharClick()
{
    // Drops what was not stored yet; the people already chosen stay.
    if (cdsTE.isEditing())
        cdsTE.cancel();
    if (cdsTE.isOpen())
        cdsTE.cancelUpdates();
    reject();
}
