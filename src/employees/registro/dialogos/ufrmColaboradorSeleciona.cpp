/*
 * Offers the possible receivers of a copied function in a combo box and, once the user confirms,
 * has CopiaFuncaoColaborador copy it from the source person to the chosen one. The constructor
 * only prepares the query; FormShow runs it on the first show and fills the combo with names as
 * text and ids as item data. btmExportarClick reads the id back from the selected item, names the
 * function and both people in the question, and closes the dialog after the attempt.
 */
#include "ufrmColaboradorSeleciona.h"

#include "ui_ufrmColaboradorSeleciona.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "uFuncoesColaborador.h"
#include "jobs/estrutura/uEstruturaCargos.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QShowEvent>

using platform::db::FieldType;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmColaboradorSeleciona::TfrmColaboradorSeleciona(QWidget* owner, int ColaboradorID, int AreaAtividadeID)
    : QDialog(owner), cdsColaborador(this), ui(std::make_unique<Ui::TfrmColaboradorSeleciona>()),
      vColaboradorID(ColaboradorID), vAreaAtividadeID(AreaAtividadeID)
{
    ui->setupUi(this);
    dblkColaborador = ui->dblkColaborador;
    cdsColaborador.setObjectName(QStringLiteral("cdsColaborador"));
    if (dm)
        cdsColaborador.setDatabase(dm->sqlConnMSSQL());
    cdsColaborador.setCommandText(SqlDestinosCopiaFuncao());
    cdsColaborador.addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsColaborador.addField(QStringLiteral("Nome"), FieldType::String, 250);
    cdsColaborador.setReadOnly(true);
    cdsColaborador.sortBy(QStringLiteral("Nome"));
    connect(ui->btmExportar, &QPushButton::clicked, this, [this] { btmExportarClick(); });
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

TfrmColaboradorSeleciona::~TfrmColaboradorSeleciona() = default;

void TfrmColaboradorSeleciona::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. With the flag, the list loads once per dialog, so showing it again does not reset
    // the user's choice.
    if (!event->spontaneous() && !m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmColaboradorSeleciona::FormShow()
{
    platform::ui::CursorGuard ampulheta;
    try {
        cdsColaborador.close();
        cdsColaborador.setParam(QStringLiteral("ColaboradorID"), vColaboradorID);
        AbreDataSetEmpresa(cdsColaborador);
        dblkColaborador->clear();
        // The id travels with each name as item data. Two people with the same name therefore stay
        // distinct, and the copy never depends on the displayed text.
        for (int r = 0; r < cdsColaborador.recordCount(); ++r)
            dblkColaborador->addItem(cdsColaborador.value(r, cdsColaborador.fieldIndex(QStringLiteral("Nome"))).toString(),
                                     cdsColaborador.value(r, cdsColaborador.fieldIndex(QStringLiteral("ColaboradorID"))));
        dblkColaborador->setCurrentIndex(dblkColaborador->count() > 0 ? 0 : -1);
        ui->btmExportar->setEnabled(dblkColaborador->count() > 0);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradorSeleciona::btmExportarClick()
{
    // Also covers a load that failed before the combo was filled, when FormShow never reached the
    // line that sets the button's state.
    if (dblkColaborador->currentIndex() < 0)
        return;
    const qint64 destino = dblkColaborador->currentData().toLongLong();
    QString funcao, nome;
    try {
        platform::db::Database& banco = dm->sqlConnMSSQL();
        funcao = NomeFuncao(banco, dm->EmpresaID, vAreaAtividadeID);
        nome = NomeColaborador(banco, dm->EmpresaID, vColaboradorID);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja exportar a Área de Atividade \"") + funcao
                                + QStringLiteral("\" e suas respectivas Atividades / Responsabilidades do Colaborador \"") + nome
                                + QStringLiteral("\" para o Colaborador \"") + dblkColaborador->currentText() + QStringLiteral("\"?"),
                            this))
        return;
    // Both buttons stay off for good, because the dialog closes after success and failure alike; a
    // second click cannot start another copy.
    ui->btmExportar->setEnabled(false);
    ui->btnCancel->setEnabled(false);
    bool ok = false;
    QString detalhe;
    {
        platform::ui::CursorGuard ampulheta;
        try {
            CopiaFuncaoColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, vColaboradorID, destino, vAreaAtividadeID);
            ok = true;
        } catch (const std::exception& e) {
            // Nothing was copied; the box below says so, the cause only on demand.
            detalhe = QString::fromUtf8(e.what());
        }
    }
    if (ok)
        Mensagem::atencao(QStringLiteral("A exportação foi realizada com sucesso!"), this);
    else
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Ocorreu um erro ao exportar!\r\rTente novamente."), Icone::Erro, this,
                         detalhe);
    accept();
}

void TfrmColaboradorSeleciona::btnCancelClick()
{
    reject();
}
