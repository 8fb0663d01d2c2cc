/*
 * Builds the whole dialog in its constructor: the form's widgets first, then one database read,
 * then the labels and the photo. If there is no session or no such person, the constructor throws,
 * so the dialog never opens half filled. Tipo chooses both the date that is read and the wording
 * around it.
 */
#include "core/calendario/ufrmCalendarioDetalheAniversario.h"

#include "ui_ufrmCalendarioDetalheAniversario.h"

#include "core/Utils.h"
#include "core/calendario/uEventosCalendario.h"
#include "core/calendario/uFotoCalendario.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Database.h"

#include <QSqlRecord>

using platform::db::Database;

QString TituloAniversario(int Tipo, int Anos)
{
    const QString empresa = Tipo == 2 ? QStringLiteral(" de Empresa") : QString();
    // Only 1 takes the singular "Ano"; 0 falls through to the plural, as in "Aniversário de 0
    // Anos".
    if (Anos == 1)
        return QStringLiteral("Aniversário de 1 Ano") + empresa;
    return QStringLiteral("Aniversário de ") + QString::number(Anos) + QStringLiteral(" Anos") + empresa;
}

TfrmCalendarioDetalheAniversario::TfrmCalendarioDetalheAniversario(QWidget* AOwner, qint64 ColaboradorID, int Tipo,
                                                                   const QDate& DataControle)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmCalendarioDetalheAniversario>())
{
    ui->setupUi(this);
    lblTitulo = ui->lblTitulo;
    lblRotuloData = ui->lblRotuloData;
    lblData = ui->lblData;
    lblNome = ui->lblNome;
    imgFoto = ui->imgFoto;
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::close);
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblTitulo->setFont(f);

    const bool casa = Tipo == 2;
    lblRotuloData->setText(casa ? QStringLiteral("Data de Admissão: ") : QStringLiteral("Data de Nascimento: "));
    // Checked before the read, which takes its connection and company id from dm.
    if (!dm)
        throw platform::Error(QStringLiteral("Nenhuma empresa conectada."));
    const std::optional<DetalheAniversario> d = LeDetalheAniversario(dm->sqlConnMSSQL(), dm->EmpresaID, ColaboradorID, casa);
    if (!d)
        throw platform::Error(QStringLiteral("O colaborador não foi encontrado: ele pode ter sido excluído por outro usuário."));
    const QDate data = d->Data;
    lblNome->setText(d->Nome);
    lblData->setText(DataParaTexto(data));
    // The years run up to the calendar's day, not today, so the title fits the cell it was opened
    // from.
    lblTitulo->setText(TituloAniversario(Tipo, RetornaAnosEntreDatas(data, DataControle)));
    MostraFotoCalendario(imgFoto, d->Foto);
}

// Defined here because destroying the unique_ptr needs the complete Ui type, which the header only
// declares.
TfrmCalendarioDetalheAniversario::~TfrmCalendarioDetalheAniversario() = default;
