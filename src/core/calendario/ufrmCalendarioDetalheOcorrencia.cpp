#include "core/calendario/ufrmCalendarioDetalheOcorrencia.h"

#include "ui_ufrmCalendarioDetalheOcorrencia.h"

#include "core/Utils.h"
#include "core/calendario/uFotoCalendario.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Database.h"

#include <QSqlRecord>

using platform::db::Database;

TfrmCalendarioDetalheOcorrencia::TfrmCalendarioDetalheOcorrencia(QWidget* AOwner, qint64 OcorrenciaID)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmCalendarioDetalheOcorrencia>())
{
    ui->setupUi(this);
    lblTitulo = ui->lblTitulo;
    lblNome = ui->lblNome;
    lblTipo = ui->lblTipo;
    lblData = ui->lblData;
    lblResponsavel = ui->lblResponsavel;
    imgValidado = ui->imgValidado;
    imgAviseMe = ui->imgAviseMe;
    pnAviso = ui->pnAviso;
    lblEmailAviso = ui->lblEmailAviso;
    lblDataAviso = ui->lblDataAviso;
    memObs = ui->memObs;
    imgFoto = ui->imgFoto;
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::close);
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblTitulo->setFont(f);

    if (!dm)
        throw platform::Error(QStringLiteral("Nenhuma empresa conectada."));
    const platform::db::Params chaves{{QStringLiteral(":OcorrenciaID"), OcorrenciaID}, {QStringLiteral(":EmpresaID"), dm->EmpresaID}};
    const QList<QSqlRecord> linhas = dm->sqlConnMSSQL().records(
        QStringLiteral("select o.Ocorrencia, c.Nome, c.Foto, t.Tipo, o.DataOcorrencia, o.Validado, o.AviseMe, o.EmailAviso, "
                       "o.DataAviso, o.Obs, o.UsuarioID from ColaboradorOcorrencia o "
                       "join Colaborador c on c.ColaboradorID = o.ColaboradorID "
                       "left join ColaboradorOcorrenciaTipo t on t.ColaboradorOcorrenciaTipoID = o.ColaboradorOcorrenciaTipoID "
                       "where o.ColaboradorOcorrenciaID = :OcorrenciaID and c.EmpresaID = :EmpresaID"),
        chaves);
    if (linhas.isEmpty())
        throw platform::Error(QStringLiteral("A ocorrência não foi encontrada: ela pode ter sido excluída por outro usuário."));
    const QSqlRecord& r = linhas.first();
    lblTitulo->setText(r.value(0).toString());
    lblNome->setText(r.value(1).toString());
    MostraFotoCalendario(imgFoto, r.value(2).toByteArray());
    lblTipo->setText(r.value(3).toString());
    lblData->setText(DataParaTexto(Database::toDate(r.value(4))));
    Validado = r.value(5).toInt() == 1;
    AviseMe = r.value(6).toInt() == 1;
    imgValidado->setPixmap(CaixaSimNao(Validado));
    imgAviseMe->setPixmap(CaixaSimNao(AviseMe));
    pnAviso->setVisible(AviseMe);
    lblEmailAviso->setText(r.value(7).toString());
    lblDataAviso->setText(DataParaTexto(Database::toDate(r.value(8))));
    memObs->setPlainText(r.value(9).toString());

    // The user of the session company who recorded it: the nickname of his person, else the
    // first word of his name.
    const QList<QSqlRecord> usuario = dm->sqlConnMSSQL().records(
        QStringLiteral("select u.Nome, c.Apelido from Usuario u left join Colaborador c on c.ColaboradorID = u.ColaboradorID "
                       "where u.UsuarioID = :UsuarioID and u.EmpresaID = :EmpresaID"),
        {{QStringLiteral(":UsuarioID"), r.value(10)}, {QStringLiteral(":EmpresaID"), dm->EmpresaID}});
    if (!usuario.isEmpty()) {
        const QString apelido = usuario.first().value(1).toString().trimmed();
        lblResponsavel->setText(apelido.isEmpty() ? RetornaPrimeiroNome(usuario.first().value(0).toString()) : apelido);
    }
}

TfrmCalendarioDetalheOcorrencia::~TfrmCalendarioDetalheOcorrencia() = default;
