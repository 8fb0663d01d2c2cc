#include "profiles/perfil/ufrmPerfilIdealFuncaoDetalheCliente.h"

#include "ui_ufrmPerfilIdealFuncaoDetalheCliente.h"

#include "core/Utils.h"
#include "core/uConexao.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "profiles/perfil/uPerfilIdeal.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"
#include "profiles/perfil/ufrmPerfilIdealFuncaoDetalheFator.h"
#include "profiles/perfil/ufrmPerfilIdealFuncaoDetalheRelatorio.h"

#include <QHeaderView>
#include <QPointer>
#include <QShowEvent>

#include <memory>

using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmPerfilIdealFuncaoDetalheCliente* frmPerfilIdealFuncaoDetalheCliente = nullptr;

namespace {

const QColor kOuro(0xd4, 0xa0, 0x17);
const QColor kPrata(0x9e, 0xa3, 0xa8);

struct DescricaoFator {
    QChar letra;
    const char16_t* nome;   // the heading's word ("Ação    (" …)
};
const DescricaoFator kFatores[] = {{u'A', u"Ação"}, {u'C', u"Comunicação"}, {u'E', u"Estabilidade"}, {u'R', u"Referenciais"}};

} // namespace

TfrmPerfilIdealFuncaoDetalheCliente::TfrmPerfilIdealFuncaoDetalheCliente(QWidget* owner, int PerfilIdealFuncaoID,
                                                                       ModoDetalhePerfilIdeal Modo)
    : QDialog(owner), vPerfilIdealFuncaoID(PerfilIdealFuncaoID), vModo(Modo), cdsAreaAtividadePerfilIdeal(this),
      cdsPerfilIdealCargo(this), ui(std::make_unique<Ui::TfrmPerfilIdealFuncaoDetalheCliente>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmPerfilIdealFuncaoDetalheCliente"));
    rdgAprovacao = ui->rdgAprovacao;
    rdnDeAcordo = ui->rdnDeAcordo;
    rdnIncompativel = ui->rdnIncompativel;
    memObsCliente = ui->memObsCliente;
    btnSalvar = ui->btnSalvar;
    btnCancelar = ui->btnCancelar;
    btnGerarRelatorioCHR = ui->btnGerarRelatorioCHR;

    for (platform::db::DataSet* ds : {&cdsAreaAtividadePerfilIdeal, &cdsPerfilIdealCargo})
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());
    cdsAreaAtividadePerfilIdeal.setObjectName(QStringLiteral("cdsAreaAtividadePerfilIdeal"));
    cdsAreaAtividadePerfilIdeal.setCommandText(SqlPerfilIdeal());
    cdsAreaAtividadePerfilIdeal.setReadOnly(true);

    cdsPerfilIdealCargo.setObjectName(QStringLiteral("cdsPerfilIdealCargo"));
    cdsPerfilIdealCargo.setCommandText(SqlOpcoesPerfilIdeal());
    cdsPerfilIdealCargo.addField(QStringLiteral("PerfilIdealCargoID"), FieldType::Integer).visible = false;
    cdsPerfilIdealCargo.addField(QStringLiteral("Opcao"), FieldType::Integer).visible = false;
    cdsPerfilIdealCargo.addCalculatedField(QStringLiteral("calcOpcao"), FieldType::String, [](const Record& r) -> QVariant {
        return QStringLiteral("Perfil ideal opção - ") + r.value(QStringLiteral("Opcao")).toString();
    }).label = QStringLiteral("Opções");
    cdsPerfilIdealCargo.setReadOnly(true);
    cdsPerfilIdealCargo.sortBy(QStringLiteral("Opcao"));

    platform::ui::Grid* opcoes = ui->grdOpcoes;
    opcoes->setDataSet(&cdsPerfilIdealCargo);
    opcoes->dataSetModel()->setColumns({QStringLiteral("calcOpcao")});
    opcoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    opcoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    opcoes->setSelectionMode(QAbstractItemView::SingleSelection);
    opcoes->horizontalHeader()->setStretchLastSection(true);

    ui->imgDeAcordo->setPixmap(platform::ui::renderIcon({Glyph::Check, QColor(0x2e, 0x7d, 0x32)}, 24));
    ui->imgIncompativel->setPixmap(platform::ui::renderIcon({Glyph::Warning, QColor(0xc6, 0x28, 0x28)}, 24));
    ui->imgDeAcordo->setVisible(false);
    ui->imgIncompativel->setVisible(false);

    for (const DescricaoFator& f : kFatores)
        connect(botaoFator(f.letra), &QPushButton::clicked, this, [this, l = f.letra] { btnDetalheFatorClick(l); });
    connect(ui->btnVerRelatorio, &QPushButton::clicked, this, [this] { btnVerRelatorioClick(); });
    connect(opcoes, &QAbstractItemView::doubleClicked, this, [this] { btnVerRelatorioClick(); });
    connect(btnGerarRelatorioCHR, &QPushButton::clicked, this, [this] { btnGerarRelatorioCHRClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(rdnDeAcordo, &QRadioButton::toggled, this, [this] { rdgAprovacaoClick(); });
    connect(rdnIncompativel, &QRadioButton::toggled, this, [this] { rdgAprovacaoClick(); });
}

TfrmPerfilIdealFuncaoDetalheCliente::~TfrmPerfilIdealFuncaoDetalheCliente()
{
    platform::ui::deleteChildrenExcept(this, {&cdsAreaAtividadePerfilIdeal, &cdsPerfilIdealCargo});
}

QLabel* TfrmPerfilIdealFuncaoDetalheCliente::imagemFator(QChar Letra) const
{
    return findChild<QLabel*>(QStringLiteral("img") + Letra.toUpper());
}

QLabel* TfrmPerfilIdealFuncaoDetalheCliente::tipoFator(QChar Letra) const
{
    return findChild<QLabel*>(QStringLiteral("lblTipo") + Letra.toUpper());
}

QPushButton* TfrmPerfilIdealFuncaoDetalheCliente::botaoFator(QChar Letra) const
{
    return findChild<QPushButton*>(QStringLiteral("btnDetalhe") + Letra.toUpper());
}

void TfrmPerfilIdealFuncaoDetalheCliente::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && !m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmPerfilIdealFuncaoDetalheCliente::FormShow()
{
    CursorGuard ampulheta;
    try {
        if (!dm)
            return;
        for (platform::db::DataSet* ds : {&cdsAreaAtividadePerfilIdeal, &cdsPerfilIdealCargo}) {
            ds->close();
            ds->setParam(QStringLiteral("AreaAtividadePerfilIdealID"), vPerfilIdealFuncaoID);
            AbreDataSetEmpresa(*ds);
        }
        if (cdsAreaAtividadePerfilIdeal.isEmpty()) {
            btnSalvar->setEnabled(false);
            throw platform::Error(QStringLiteral("Perfil ideal não encontrado nesta empresa."));
        }
        ui->cboFamilia->clear();
        ui->cboFamilia->addItem(cdsAreaAtividadePerfilIdeal.value(QStringLiteral("Familia")).toString());
        ui->cboAreaAtividade->clear();
        ui->cboAreaAtividade->addItem(cdsAreaAtividadePerfilIdeal.value(QStringLiteral("Area")).toString());
        ui->memObsParaCliente->setPlainText(cdsAreaAtividadePerfilIdeal.value(QStringLiteral("ObsParaCliente")).toString());
        carregaFatores();
        if (vModo == ModoDetalhePerfilIdeal::Visualizacao)
            modoVisualizacao();
        else
            memObsCliente->setPlainText(cdsAreaAtividadePerfilIdeal.value(QStringLiteral("ObsAprovadoCliente")).toString());
    } catch (const std::exception& e) {
        Mensagem::mostra(QStringLiteral("aviso"), platform::errorText(e), Icone::Erro, this, platform::errorDetail(e));
    }
}

void TfrmPerfilIdealFuncaoDetalheCliente::carregaFatores()
{
    QString* const codigos[] = {&FatorSelecionadoA, &FatorSelecionadoC, &FatorSelecionadoE, &FatorSelecionadoR};
    for (int k = 0; k < 4; ++k) {
        const QChar l = kFatores[k].letra;
        const FatorMostrado f = MostraFator(l, cdsAreaAtividadePerfilIdeal.value(QString(l) + QStringLiteral("TipoPos")),
                                            cdsAreaAtividadePerfilIdeal.value(QString(l) + QStringLiteral("TipoNeg")));
        *codigos[k] = f.Codigo;
        tipoFator(l)->setText(f.Palavra);
        QLabel* imagem = imagemFator(l);
        imagem->setVisible(f.figura != FatorMostrado::Figura::Nenhuma);
        if (f.figura == FatorMostrado::Figura::Ouro) {
            imagem->setPixmap(platform::ui::renderIcon({Glyph::Star, kOuro}, 24));
            imagem->setToolTip(QStringLiteral("Fator Fundamental"));
        } else if (f.figura == FatorMostrado::Figura::Prata) {
            imagem->setPixmap(platform::ui::renderIcon({Glyph::Star, kPrata}, 24));
            imagem->setToolTip(QStringLiteral("Fator Preferencial"));
        } else {
            imagem->clear();
            imagem->setToolTip(QString());
        }
        botaoFator(l)->setEnabled(f.detalhe());
    }
}

void TfrmPerfilIdealFuncaoDetalheCliente::modoVisualizacao()
{
    memObsCliente->setPlainText(cdsAreaAtividadePerfilIdeal.value(QStringLiteral("ObsAprovadoCliente")).toString());
    memObsCliente->setReadOnly(true);
    btnSalvar->setEnabled(false);
    btnCancelar->setText(QStringLiteral("&Fechar"));
    const QVariant aprovado = cdsAreaAtividadePerfilIdeal.value(QStringLiteral("AprovadoCliente"));
    (!aprovado.isNull() && aprovado.toInt() == 1 ? rdnDeAcordo : rdnIncompativel)->setChecked(true);
    rdnDeAcordo->setEnabled(false);
    rdnIncompativel->setEnabled(false);
}

void TfrmPerfilIdealFuncaoDetalheCliente::rdgAprovacaoClick()
{
    ui->imgDeAcordo->setVisible(rdnDeAcordo->isChecked());
    ui->imgIncompativel->setVisible(rdnIncompativel->isChecked());
}

void TfrmPerfilIdealFuncaoDetalheCliente::btnDetalheFatorClick(QChar Letra)
{
    QPushButton* botao = botaoFator(Letra);
    if (!botao || !botao->isEnabled() || !TestaConexaoBanco())
        return;
    const int k = Letra == u'A' ? 0 : Letra == u'C' ? 1 : Letra == u'E' ? 2 : 3;
    const QString* const codigos[] = {&FatorSelecionadoA, &FatorSelecionadoC, &FatorSelecionadoE, &FatorSelecionadoR};
    try {
        QPointer<TfrmPerfilIdealFuncaoDetalheFator> fator = CriaFormulario<TfrmPerfilIdealFuncaoDetalheFator>(
            this, *codigos[k], QStringLiteral("Detalhes do Fator ") + kFatores[k].letra,
            QString::fromUtf16(kFatores[k].nome) + QStringLiteral("    (") + tipoFator(Letra)->text() + QLatin1Char(')'));
        if (fator)
            fator->exec();
        delete fator.data();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmPerfilIdealFuncaoDetalheCliente::btnVerRelatorioClick()
{
    if (!cdsPerfilIdealCargo.isOpen() || cdsPerfilIdealCargo.isEmpty() || !TestaConexaoBanco())
        return;
    try {
        QPointer<TfrmPerfilIdealFuncaoDetalheRelatorio> relatorio = CriaFormulario<TfrmPerfilIdealFuncaoDetalheRelatorio>(
            this, cdsPerfilIdealCargo.value(QStringLiteral("Opcao")).toInt(), ui->cboAreaAtividade->currentText());
        if (!relatorio)
            return;
        relatorio->Carrega(cdsPerfilIdealCargo.value(QStringLiteral("PerfilIdealCargoID")).toInt());
        relatorio->setWindowTitle(QStringLiteral("Relatorio ") + cdsPerfilIdealCargo.value(QStringLiteral("calcOpcao")).toString());
        relatorio->exec();
        delete relatorio.data();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmPerfilIdealFuncaoDetalheCliente::btnGerarRelatorioCHRClick()
{
    // The profile's own function (not the first of a list of every function).
    const int funcao = cdsAreaAtividadePerfilIdeal.isOpen() && !cdsAreaAtividadePerfilIdeal.isEmpty()
        ? cdsAreaAtividadePerfilIdeal.value(QStringLiteral("AreaAtividadeID")).toInt()
        : 0;
    if (funcao < 1) {
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar uma função."), Icone::Informacao, this);
        return;
    }
    // The jobs' function report (through the registry), which prints while it is made: the
    // full report (type 1) of the session company, whose profiles alone are listed; its
    // failures in a box "Aviso".
    CursorGuard ampulheta;
    try {
        delete CriaDialogo(QStringLiteral("TfrmRelatorioFuncaoCHA"), this,
                           {{QStringLiteral("AreaAtividadeID"), funcao}, {QStringLiteral("Tipo"), 1}, {QStringLiteral("EmpresaID"), dm->EmpresaID}});
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmPerfilIdealFuncaoDetalheCliente::btnSalvarClick()
{
    if (vModo != ModoDetalhePerfilIdeal::Validacao || !btnSalvar->isEnabled())
        return;
    if (!rdnDeAcordo->isChecked() && !rdnIncompativel->isChecked()) {
        Mensagem::mostra(QStringLiteral("Kavelta"),
                         QStringLiteral("Para salvar é necessário uma Aprovação.\r\rVocê pode selecionar que a analise está:\r"
                                        "-De acordo com a função;\r-Incompatível com a função mapeada."),
                         Icone::Informacao, this);
        return;
    }
    const QString observacao = memObsCliente->toPlainText();
    if (rdnIncompativel->isChecked() && observacao.trimmed().isEmpty()) {
        Mensagem::mostra(QStringLiteral("Atenção"),
                         QStringLiteral("O Campo observação é obrigatorio, quando o perfil ideal mapeado é rejeiado.\r\r"
                                        "Por favor, informe o motivo de sua rejeição."),
                         Icone::Informacao, this);
        memObsCliente->setFocus();
        return;
    }
    try {
        CursorGuard ampulheta;
        GravaValidacaoPerfilIdeal(dm->sqlConnMSSQL(), {dm->EmpresaID, vPerfilIdealFuncaoID, dm->UsuarioID,
                                                       rdnDeAcordo->isChecked(), observacao, dm->DataHoraServidor()});
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    accept();
}
