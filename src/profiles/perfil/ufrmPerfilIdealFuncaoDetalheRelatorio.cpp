#include "profiles/perfil/ufrmPerfilIdealFuncaoDetalheRelatorio.h"

#include "ui_ufrmPerfilIdealFuncaoDetalheRelatorio.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "profiles/perfil/uPerfilIdeal.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/RichText.h"
#include "profiles/relatorios/perfil/RelatorioPerfilIdealFuncao.h"

#include <QShortcut>

using platform::db::FieldType;

TfrmPerfilIdealFuncaoDetalheRelatorio* frmPerfilIdealFuncaoDetalheRelatorio = nullptr;

TfrmPerfilIdealFuncaoDetalheRelatorio::TfrmPerfilIdealFuncaoDetalheRelatorio(QWidget* owner, int Opcao,
                                                                           const QString& FuncaoMapeada)
    : QDialog(owner), vOpcao(Opcao), vFuncaoMapeada(FuncaoMapeada), cdsPerfilIdeal(this),
      ui(std::make_unique<Ui::TfrmPerfilIdealFuncaoDetalheRelatorio>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmPerfilIdealFuncaoDetalheRelatorio"));
    ui->lblFuncao->setText(FuncaoMapeada);
    cdsPerfilIdeal.setObjectName(QStringLiteral("cdsPerfilIdeal"));
    if (dm)
        cdsPerfilIdeal.setDatabase(dm->sqlConnMSSQL());
    cdsPerfilIdeal.setCommandText(SqlRelatorioOpcaoPerfilIdeal());
    cdsPerfilIdeal.addField(QStringLiteral("RelatorioPerfil"), FieldType::Memo);
    cdsPerfilIdeal.setReadOnly(true);
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    auto* imprimir = new QShortcut(QKeySequence(QStringLiteral("Ctrl+P")), this);
    connect(imprimir, &QShortcut::activated, this, [this] { btnImprimirClick(); });
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmPerfilIdealFuncaoDetalheRelatorio::~TfrmPerfilIdealFuncaoDetalheRelatorio() = default;

void TfrmPerfilIdealFuncaoDetalheRelatorio::Carrega(int PerfilIdealCargoID)
{
    platform::ui::CursorGuard ampulheta;
    try {
        cdsPerfilIdeal.close();
        cdsPerfilIdeal.setParam(QStringLiteral("PerfilIdealCargoID"), PerfilIdealCargoID);
        AbreDataSetEmpresa(cdsPerfilIdeal);
        platform::ui::setRichText(*ui->txtRelatorioPerfil->document(),
                                  cdsPerfilIdeal.isEmpty() ? QString()
                                                           : cdsPerfilIdeal.value(QStringLiteral("RelatorioPerfil")).toString());
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}

QString TfrmPerfilIdealFuncaoDetalheRelatorio::calcTitulo() const
{
    return QStringLiteral("Função: ") + vFuncaoMapeada + QStringLiteral(" - Opção ") + QString::number(vOpcao);
}

const QTextDocument& TfrmPerfilIdealFuncaoDetalheRelatorio::documento() const
{
    return *ui->txtRelatorioPerfil->document();
}

std::unique_ptr<platform::report::Report> TfrmPerfilIdealFuncaoDetalheRelatorio::Relatorio() const
{
    return RelatorioPerfilIdealFuncao(
        calcTitulo(), cdsPerfilIdeal.isOpen() && !cdsPerfilIdeal.isEmpty()
                          ? cdsPerfilIdeal.value(QStringLiteral("RelatorioPerfil")).toString()
                          : QString());
}

void TfrmPerfilIdealFuncaoDetalheRelatorio::btnImprimirClick()
{
    try {
        const std::unique_ptr<platform::report::Report> relatorio = Relatorio();
        platform::ui::CursorGuard ampulheta;
        m_previa = platform::report::preview(*relatorio, this);
        if (m_previa)
            m_previa->setWindowTitle(QStringLiteral("Visualizar"));
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}
