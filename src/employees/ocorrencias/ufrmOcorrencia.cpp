#include "employees/ocorrencias/ufrmOcorrencia.h"

#include "ui_ufrmOcorrencia.h"

#include "core/Utils.h"
#include "core/colaborador/uOcorrencia.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "employees/ocorrencias/uGradeOcorrencias.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

TfrmOcorrencia* frmOcorrencia = nullptr;

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::Mensagem;

TfrmOcorrencia::TfrmOcorrencia(QWidget* owner, int FiltroDias)
    : QDialog(owner), cdsCO(this), ui(std::make_unique<Ui::TfrmOcorrencia>())
{
    ui->setupUi(this);
    dtpInicio = ui->dtpInicio;
    dtpTermino = ui->dtpTermino;
    grdOcorrencias = ui->grdOcorrencias;
    actEditarOcorrencia = ui->actEditarOcorrencia;
    btnFechar = ui->btnFechar;
    addAction(actEditarOcorrencia);
    actEditarOcorrencia->setIcon(platform::ui::makeIcon({platform::ui::Glyph::Pencil, QColor(0xc8961e)}));
    platform::ui::showAction(ui->spdEditar, actEditarOcorrencia);
    ui->spdEditar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    cdsCO.setObjectName(QStringLiteral("cdsCO"));
    if (dm)
        cdsCO.setDatabase(dm->sqlConnMSSQL());
    DeclaraCamposOcorrencia(cdsCO);
    cdsCO.addField(QStringLiteral("Nome"), FieldType::String, 250);
    cdsCO.addField(QStringLiteral("TipoOcorrencia"), FieldType::String, 100);
    DeclaraFigurasOcorrencia(cdsCO);
    cdsCO.setCommandText(SqlOcorrenciasDoUsuario());
    cdsCO.setReadOnly(true);
    cdsCO.sortBy(QStringLiteral("DataCadastro"), false);

    grdOcorrencias->setDataSet(&cdsCO);
    platform::ui::DataSetModel* modelo = grdOcorrencias->dataSetModel();
    modelo->setColumns({QStringLiteral("calcValidado"), QStringLiteral("calcAviseMe"), QStringLiteral("Nome"),
                        QStringLiteral("TipoOcorrencia"), QStringLiteral("Ocorrencia"), QStringLiteral("DataCadastro"),
                        QStringLiteral("DataOcorrencia"), QStringLiteral("DataFim")});
    PreparaFigurasOcorrencia(grdOcorrencias);
    modelo->setColumnTitle(QStringLiteral("TipoOcorrencia"), QStringLiteral("Categoria Tipo Ocorrência"));
    modelo->setColumnTitle(QStringLiteral("Ocorrencia"), QStringLiteral("Ocorrência"));
    modelo->setColumnTitle(QStringLiteral("DataCadastro"), QStringLiteral("Data Cadastro"));
    modelo->setColumnTitle(QStringLiteral("DataOcorrencia"), QStringLiteral("Data Ocorrência"));
    modelo->setColumnTitle(QStringLiteral("DataFim"), QStringLiteral("Data Término"));
    grdOcorrencias->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdOcorrencias->setSelectionMode(QAbstractItemView::SingleSelection);
    grdOcorrencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdOcorrencias->horizontalHeader()->setStretchLastSection(true);

    m_aviso = new platform::ui::FieldBinder(cdsCO, this);
    m_aviso->bindCheckBox(ui->cbAviseMe, QStringLiteral("AviseMe"), true, false);
    m_aviso->bindLineEdit(ui->edtDataAviso, QStringLiteral("DataAviso"), platform::ui::Mascara::Data);
    m_aviso->bindLineEdit(ui->edtEmailAviso, QStringLiteral("EmailAviso"));

    connect(actEditarOcorrencia, &QAction::triggered, this, [this] { actEditarOcorrenciaExecute(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(grdOcorrencias, &QAbstractItemView::doubleClicked, this, [this] {
        if (actEditarOcorrencia->isVisible())
            actEditarOcorrenciaExecute();
    });

    // The window starts on today by the server's clock.
    const QDate hoje = dm ? dm->DataHoraServidor().date() : QDate::currentDate();
    {
        const QSignalBlocker b1(dtpInicio), b2(dtpTermino);
        dtpInicio->setDate(hoje);
        dtpTermino->setDate(FiltroDias > 1 ? hoje.addDays(FiltroDias) : hoje);
    }
    connect(dtpInicio, &QDateEdit::dateChanged, this, [this] { dtpInicioChange(); });
    connect(dtpTermino, &QDateEdit::dateChanged, this, [this] { dtpTerminoChange(); });
    abreLista();
}

TfrmOcorrencia::~TfrmOcorrencia()
{
    platform::ui::deleteChildrenExcept(this, &cdsCO);
}

void TfrmOcorrencia::abreLista()
{
    try {
        cdsCO.close();
        cdsCO.setParam(QStringLiteral("UsuarioID"), dm ? dm->UsuarioID : 0);
        AbreDataSetEmpresa(cdsCO);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    aplicaJanela();
}

void TfrmOcorrencia::dtpInicioChange()
{
    if (dtpInicio->date() > dtpTermino->date()) {
        const QSignalBlocker b(dtpTermino);
        dtpTermino->setDate(dtpInicio->date());
    }
    aplicaJanela();
}

void TfrmOcorrencia::dtpTerminoChange()
{
    if (dtpTermino->date() < dtpInicio->date()) {
        const QSignalBlocker b(dtpInicio);
        dtpInicio->setDate(dtpTermino->date());
    }
    aplicaJanela();
}

void TfrmOcorrencia::aplicaJanela()
{
    if (cdsCO.isOpen()) {
        const QDate de = dtpInicio->date();
        const QDate ate = dtpTermino->date();
        cdsCO.setFilter([de, ate](const Record& r) {
            const QDate aviso = r.value(QStringLiteral("DataAviso")).toDate();
            return aviso.isValid() && aviso >= de && aviso <= ate;
        });
    }
    actEditarOcorrencia->setVisible(cdsCO.isOpen() && !cdsCO.isEmpty());
}

void TfrmOcorrencia::actEditarOcorrenciaExecute()
{
    if (!cdsCO.isOpen() || cdsCO.isEmpty())
        return;
    const int pessoa = cdsCO.value(QStringLiteral("ColaboradorID")).toInt();
    try {
        QPointer<TfrmColaboradores> ficha = CriaFormulario<TfrmColaboradores>(this);
        if (!ficha)
            return;
        ficha->AbreModoOcorrencia(pessoa);
        ficha->exec();
        delete ficha.data();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    QCoreApplication::processEvents();
    // What was changed there shows here.
    abreLista();
}
