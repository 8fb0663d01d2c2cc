#include "jobs/carreira/uFrmAtualizadorPlanoCarreira.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"
#include "platform/ui/editors/TextLimit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QVBoxLayout>

using platform::Money;
using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {
// PlanoCarreiraAjuste.Motivo
constexpr int kTamanhoMotivo = 700;
} // namespace

int RevisaoNumerica(const QVariant& revisao)
{
    const QString texto = revisao.toString().trimmed();
    bool ok = false;
    const int inteiro = texto.toInt(&ok);
    if (ok)
        return inteiro;
    QString digitos;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    const int n = digitos.left(9).toInt(&ok);
    return ok ? n : 0;
}

Money AplicaPercentual(Money salario, Money percentual)
{
    return salario.scaled(percentual.units(), 100 * Money::Scale) + salario;
}

namespace {

QString sqlNiveis(bool umTitulo)
{
    return QStringLiteral(
               "select t.TituloID, t.Titulo as NomeTitulo, t.Revisao, t.UltimaAtualizacao, p.TituloPlanoCarreiraID, "
               "p.Titulo as Tipo, p.SalarioInicio, p.SalarioFim "
               "from TituloPlanoCarreira p inner join Titulo t on t.TituloID = p.TituloID "
               "where t.EmpresaID = :EmpresaID and coalesce(t.Ocultar, 0) = 0 %1"
               "order by t.Titulo, p.Ordem, p.TituloPlanoCarreiraID")
        .arg(umTitulo ? QStringLiteral("and t.TituloID = :TituloID ") : QString());
}

} // namespace

TFrmAtualizadorPlanoCarreira::TFrmAtualizadorPlanoCarreira(QWidget* owner, bool somenteLeitura)
    : QDialog(owner), cdsCargo(this), cdsNiveis(this), cdsAjuste(this)
{
    setObjectName(QStringLiteral("FrmAtualizadorPlanoCarreira"));
    setWindowTitle(QStringLiteral("Atualizador - Plano de Carreira"));
    cdsCargo.setObjectName(QStringLiteral("cdsCargo"));
    cdsNiveis.setObjectName(QStringLiteral("cdsNiveis"));
    cdsAjuste.setObjectName(QStringLiteral("cdsAjuste"));
    if (dm) {
        cdsCargo.setDatabase(dm->sqlConnMSSQL());
        cdsNiveis.setDatabase(dm->sqlConnMSSQL());
        cdsAjuste.setDatabase(dm->sqlConnMSSQL());
    }
    cdsCargo.setCommandText(QStringLiteral(
        "select TituloID, Titulo from Titulo where EmpresaID = :EmpresaID and coalesce(Ocultar, 0) = 0 order by Titulo"));
    cdsCargo.setReadOnly(true);

    cdsNiveis.addField(QStringLiteral("TituloID"), FieldType::Integer);
    cdsNiveis.addField(QStringLiteral("NomeTitulo"), FieldType::String, 300).label = QStringLiteral("Cargo");
    cdsNiveis.addField(QStringLiteral("Revisao"), FieldType::String, 10).label = QStringLiteral("Revisão");
    cdsNiveis.addField(QStringLiteral("UltimaAtualizacao"), FieldType::DateTime).label = QStringLiteral("Última Atualização");
    cdsNiveis.addField(QStringLiteral("TituloPlanoCarreiraID"), FieldType::Integer);
    cdsNiveis.addField(QStringLiteral("Tipo"), FieldType::String, 300);
    cdsNiveis.addField(QStringLiteral("SalarioInicio"), FieldType::Currency).label = QStringLiteral("Salário Início");
    cdsNiveis.addField(QStringLiteral("SalarioFim"), FieldType::Currency).label = QStringLiteral("Salário Fim");
    cdsNiveis.setReadOnly(true);

    cdsAjuste.setCommandText(QStringLiteral(
        "select a.PlanoCarreiraAjusteID, a.Gerado, t.Titulo as NomeTitulo, p.Titulo as Tipo, a.DataAjuste, a.Percentual, "
        "a.Revisao, a.SalarioInicioAnterior, a.SalarioFimAnterior, a.SalarioInicioAtualizado, a.SalarioFimAtualizado, "
        "a.Motivo from PlanoCarreiraAjuste a left join Titulo t on t.TituloID = a.TituloID "
        "left join TituloPlanoCarreira p on p.TituloPlanoCarreiraID = a.TituloPlanoCarreiraID "
        "where a.EmpresaID = :EmpresaID order by a.DataAjuste, a.PlanoCarreiraAjusteID"));
    cdsAjuste.addField(QStringLiteral("PlanoCarreiraAjusteID"), FieldType::Integer);
    cdsAjuste.addField(QStringLiteral("Gerado"), FieldType::Boolean);
    cdsAjuste.addField(QStringLiteral("NomeTitulo"), FieldType::String, 300).label = QStringLiteral("Titulo");
    cdsAjuste.addField(QStringLiteral("Tipo"), FieldType::String, 300);
    cdsAjuste.addField(QStringLiteral("DataAjuste"), FieldType::DateTime).label = QStringLiteral("Data");
    auto& perc = cdsAjuste.addField(QStringLiteral("Percentual"), FieldType::Float);
    perc.label = QStringLiteral("% Reajuste");
    perc.displayFormat = QStringLiteral("#,##0.00###");
    cdsAjuste.addField(QStringLiteral("Revisao"), FieldType::Integer).label = QStringLiteral("Revisão");
    cdsAjuste.addField(QStringLiteral("SalarioInicioAnterior"), FieldType::Currency).label = QStringLiteral("R$ Inicial Anterior");
    cdsAjuste.addField(QStringLiteral("SalarioFimAnterior"), FieldType::Currency).label = QStringLiteral("R$ Final Anterior");
    cdsAjuste.addField(QStringLiteral("SalarioInicioAtualizado"), FieldType::Currency).label =
        QStringLiteral("R$ Inicial Atualizado");
    cdsAjuste.addField(QStringLiteral("SalarioFimAtualizado"), FieldType::Currency).label =
        QStringLiteral("R$ Final Atualizado");
    cdsAjuste.addField(QStringLiteral("Motivo"), FieldType::String, kTamanhoMotivo);
    cdsAjuste.setReadOnly(true);

    // --- screen ------------------------------------------------------------------------
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* grupo = new QGroupBox(QStringLiteral("Atualizar:   "), this);
    grupo->setObjectName(QStringLiteral("rdgAtualizar"));
    auto* lg = new QHBoxLayout(grupo);
    rbTodos = new QRadioButton(QStringLiteral("Todos"), grupo);
    rbTodos->setObjectName(QStringLiteral("rbTodos"));
    rbSomenteCom = new QRadioButton(QStringLiteral("Somente com"), grupo);
    rbSomenteCom->setObjectName(QStringLiteral("rbSomenteCom"));
    rbTodos->setChecked(true);
    lg->addWidget(rbTodos);
    lg->addWidget(rbSomenteCom);
    topo->addWidget(grupo);
    auto* lblCargo = new QLabel(QStringLiteral("Cargo:"), this);
    topo->addWidget(lblCargo);
    cbxCargo = new QComboBox(this);
    cbxCargo->setObjectName(QStringLiteral("cbxCargo"));
    cbxCargo->setMinimumWidth(320);
    cbxCargo->setEnabled(false);
    cbxCargo->installEventFilter(this);
    lblCargo->setBuddy(cbxCargo);
    topo->addWidget(cbxCargo, 1);
    auto* lblReajuste = new QLabel(QStringLiteral("% Reajuste"), this);
    topo->addWidget(lblReajuste);
    edtReajuste = new QLineEdit(this);
    edtReajuste->setObjectName(QStringLiteral("edtReajuste"));
    edtReajuste->setMaximumWidth(100);
    lblReajuste->setBuddy(edtReajuste);
    topo->addWidget(edtReajuste);
    btnSimular = new QPushButton(QStringLiteral("Simular"), this);
    btnSimular->setObjectName(QStringLiteral("btnSimular"));
    topo->addWidget(btnSimular);
    raiz->addLayout(topo);

    raiz->addWidget(new QLabel(QStringLiteral("Motivo:"), this));
    memMotivo = new QPlainTextEdit(this);
    memMotivo->setObjectName(QStringLiteral("memMotivo"));
    memMotivo->setMaximumHeight(70);
    platform::ui::limitTextLength(memMotivo, kTamanhoMotivo, QStringLiteral("Motivo"));
    raiz->addWidget(memMotivo);

    pilha = new QStackedWidget(this);
    dbgNiveis = new platform::ui::Grid(pilha);
    dbgNiveis->setObjectName(QStringLiteral("dbgNiveis"));
    dbgNiveis->setDataSet(&cdsNiveis);
    dbgNiveis->dataSetModel()->setColumns({QStringLiteral("NomeTitulo"), QStringLiteral("Revisao"),
                                           QStringLiteral("UltimaAtualizacao"), QStringLiteral("Tipo"),
                                           QStringLiteral("SalarioInicio"), QStringLiteral("SalarioFim")});
    dbgNiveis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgNiveis->setColumnWidth(0, 200);
    dbgAjuste = new platform::ui::Grid(pilha);
    dbgAjuste->setObjectName(QStringLiteral("dbgAjuste"));
    dbgAjuste->setDataSet(&cdsAjuste);
    dbgAjuste->dataSetModel()->setColumns(
        {QStringLiteral("NomeTitulo"), QStringLiteral("Tipo"), QStringLiteral("DataAjuste"), QStringLiteral("Percentual"),
         QStringLiteral("Revisao"), QStringLiteral("SalarioInicioAnterior"), QStringLiteral("SalarioFimAnterior"),
         QStringLiteral("SalarioInicioAtualizado"), QStringLiteral("SalarioFimAtualizado"), QStringLiteral("Motivo")});
    dbgAjuste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pilha->addWidget(dbgNiveis);
    pilha->addWidget(dbgAjuste);
    raiz->addWidget(pilha, 1);

    auto* base = new QHBoxLayout;
    base->addStretch(1);
    btnAplicar = new QPushButton(QStringLiteral("Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton* b : {btnSimular, btnAplicar, btnFechar})
        b->setAutoDefault(false);
    base->addWidget(btnAplicar);
    base->addWidget(btnFechar);
    raiz->addLayout(base);
    resize(1000, 560);

    // Who may not save in the editor only reads.
    btnSimular->setEnabled(!somenteLeitura);
    btnAplicar->setEnabled(!somenteLeitura);

    connect(rbTodos, &QRadioButton::clicked, this, &TFrmAtualizadorPlanoCarreira::rbTodosClick);
    connect(rbSomenteCom, &QRadioButton::clicked, this, &TFrmAtualizadorPlanoCarreira::rbSomenteComClick);
    connect(cbxCargo, QOverload<int>::of(&QComboBox::activated), this, [this] { cbxCargoExit(); });
    connect(btnSimular, &QPushButton::clicked, this, &TFrmAtualizadorPlanoCarreira::btnSimularClick);
    connect(btnAplicar, &QPushButton::clicked, this, &TFrmAtualizadorPlanoCarreira::btnAplicarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFrmAtualizadorPlanoCarreira::btnFecharClick);

    try {
        if (dm) {
            AbreDataSetEmpresa(cdsCargo);
            cbxCargo->addItem(QString(), 0);
            for (int r = 0; r < cdsCargo.recordCount(); ++r)
                cbxCargo->addItem(cdsCargo.value(r, cdsCargo.fieldIndex(QStringLiteral("Titulo"))).toString(),
                                  cdsCargo.value(r, cdsCargo.fieldIndex(QStringLiteral("TituloID"))));
            abreNiveis();
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

TFrmAtualizadorPlanoCarreira::~TFrmAtualizadorPlanoCarreira()
{
    platform::ui::deleteChildrenExcept(this, {&cdsCargo, &cdsNiveis, &cdsAjuste});
}

void TFrmAtualizadorPlanoCarreira::abreNiveis()
{
    cdsNiveis.close();
    cdsNiveis.setCommandText(sqlNiveis(m_tituloFiltro > 0));
    if (m_tituloFiltro > 0)
        cdsNiveis.setParam(QStringLiteral("TituloID"), m_tituloFiltro);
    AbreDataSetEmpresa(cdsNiveis);
    pilha->setCurrentWidget(dbgNiveis);
}

void TFrmAtualizadorPlanoCarreira::executa(void (TFrmAtualizadorPlanoCarreira::*comando)())
{
    try {
        (this->*comando)();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TFrmAtualizadorPlanoCarreira::rbTodosClick()
{
    cbxCargo->setCurrentIndex(-1);
    cbxCargo->setEnabled(false);
    m_tituloFiltro = 0;
    executa(&TFrmAtualizadorPlanoCarreira::abreNiveis);
}

void TFrmAtualizadorPlanoCarreira::rbSomenteComClick()
{
    cbxCargo->setEnabled(true);
    pilha->setCurrentWidget(dbgNiveis);
}

void TFrmAtualizadorPlanoCarreira::cbxCargoExit()
{
    const qint64 id = cbxCargo->currentData().toLongLong();
    if (id <= 0 || id == m_tituloFiltro) {
        pilha->setCurrentWidget(dbgNiveis);
        return;
    }
    m_tituloFiltro = id;
    executa(&TFrmAtualizadorPlanoCarreira::abreNiveis);
}

bool TFrmAtualizadorPlanoCarreira::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == cbxCargo) {
        if (ev->type() == QEvent::FocusOut) {
            cbxCargoExit();
        } else if (ev->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(ev)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                cbxCargoExit();
                return true;
            }
            if (k == Qt::Key_Delete || k == Qt::Key_Backspace) {
                cbxCargo->setCurrentIndex(-1); // the restriction stays until another title or "Todos"
                return true;
            }
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void TFrmAtualizadorPlanoCarreira::btnSimularClick()
{
    executa(&TFrmAtualizadorPlanoCarreira::simula);
}

void TFrmAtualizadorPlanoCarreira::btnAplicarClick()
{
    executa(&TFrmAtualizadorPlanoCarreira::aplica);
}

void TFrmAtualizadorPlanoCarreira::simula()
{
    const QString texto = edtReajuste->text().trimmed();
    if (texto.isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Informe a porcentagem de reajuste!"), Icone::Erro, this);
        return;
    }
    const std::optional<Money> p = Money::parse(texto);
    if (!p) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("'%1' não é um valor numérico válido.").arg(texto),
                         Icone::Erro, this);
        return;
    }
    if (cdsNiveis.isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Nenhum registro foi encontrado!"), Icone::Erro, this);
        return;
    }
    // The memo stops at the column's size; a longer reason is refused, never cut.
    const QString motivo = memMotivo->toPlainText();
    if (motivo.size() > kTamanhoMotivo) {
        Mensagem::atencao(platform::db::textTooLongMessage(QStringLiteral("Motivo"), kTamanhoMotivo, int(motivo.size())), this);
        memMotivo->setFocus();
        return;
    }
    auto& db = dm->sqlConnMSSQL();
    const platform::db::Params empresa{{"e", dm->EmpresaID}};
    const QString pendentes = QStringLiteral("EmpresaID = :e and coalesce(Gerado, 0) = 0");
    const bool haPendentes =
        db.scalar(QStringLiteral("select count(*) from PlanoCarreiraAjuste where ") + pendentes, empresa).toInt() > 0;
    if (haPendentes && !Mensagem::pergunta(QStringLiteral("Deseja sobrescrever a simulação atual?"), this))
        return;

    const QDateTime agora = platform::sys::Clock::local();
    {
        platform::db::Transaction tx(db);
        if (haPendentes)
            db.execute(QStringLiteral("delete from PlanoCarreiraAjuste where ") + pendentes, empresa);
        const int fTitulo = cdsNiveis.fieldIndex(QStringLiteral("TituloID"));
        const int fNivel = cdsNiveis.fieldIndex(QStringLiteral("TituloPlanoCarreiraID"));
        const int fRevisao = cdsNiveis.fieldIndex(QStringLiteral("Revisao"));
        const int fInicio = cdsNiveis.fieldIndex(QStringLiteral("SalarioInicio"));
        const int fFim = cdsNiveis.fieldIndex(QStringLiteral("SalarioFim"));
        auto ajustado = [&](const std::optional<Money>& s) {
            return s ? AplicaPercentual(*s, *p).toDatabase() : Money::nullDatabaseValue();
        };
        auto anterior = [](const std::optional<Money>& s) { return s ? s->toDatabase() : Money::nullDatabaseValue(); };
        for (int r = 0; r < cdsNiveis.recordCount(); ++r) {
            const std::optional<Money> s = Money::fromDatabase(cdsNiveis.value(r, fInicio));
            const std::optional<Money> e = Money::fromDatabase(cdsNiveis.value(r, fFim));
            db.insertReturningId(QStringLiteral("PlanoCarreiraAjuste"), QStringLiteral("PlanoCarreiraAjusteID"),
                                 {{"EmpresaID", dm->EmpresaID},
                                  {"TituloID", cdsNiveis.value(r, fTitulo)},
                                  {"TituloPlanoCarreiraID", cdsNiveis.value(r, fNivel)},
                                  {"UsuarioID", dm->UsuarioID},
                                  {"DataAjuste", agora},
                                  {"Motivo", motivo},
                                  {"Percentual", p->toDatabase()},
                                  {"SalarioInicioAnterior", anterior(s)},
                                  {"SalarioInicioAtualizado", ajustado(s)},
                                  {"SalarioFimAnterior", anterior(e)},
                                  {"SalarioFimAtualizado", ajustado(e)},
                                  {"Revisao", RevisaoNumerica(cdsNiveis.value(r, fRevisao)) + 1},
                                  {"Gerado", 0}});
        }
        tx.commit();
    }
    AbreDataSetEmpresa(cdsAjuste);
    lSimulou = true;
    lConfirmou = false;
    pilha->setCurrentWidget(dbgAjuste);
}

void TFrmAtualizadorPlanoCarreira::aplica()
{
    if (!cdsAjuste.isOpen() || cdsAjuste.isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Nenhum registro encontrado"), Icone::Erro, this);
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja aplicar o reajuste para os registros acima?"), this))
        return;
    auto& db = dm->sqlConnMSSQL();
    const QDateTime agora = platform::sys::Clock::local();
    // The rows still pending as the database holds them now, in the list's order; every
    // write is limited to the session company's levels and titles.
    const QList<QSqlRecord> linhas = db.records(
        QStringLiteral("select PlanoCarreiraAjusteID, TituloID, TituloPlanoCarreiraID, SalarioInicioAtualizado, "
                       "SalarioFimAtualizado, Revisao from PlanoCarreiraAjuste "
                       "where EmpresaID = :e and coalesce(Gerado, 0) = 0 order by DataAjuste, PlanoCarreiraAjusteID"),
        {{"e", dm->EmpresaID}});
    auto exato = [](const QVariant& v) {
        const std::optional<Money> m = Money::fromDatabase(v);
        return m ? m->toDatabase() : Money::nullDatabaseValue();
    };
    {
        platform::db::Transaction tx(db);
        for (const QSqlRecord& l : linhas) {
            db.execute(QStringLiteral("update TituloPlanoCarreira set SalarioInicio = :i, SalarioFim = :f "
                                      "where TituloPlanoCarreiraID = :n and TituloID in "
                                      "(select TituloID from Titulo where EmpresaID = :e)"),
                       {{"i", exato(l.value(QStringLiteral("SalarioInicioAtualizado")))},
                        {"f", exato(l.value(QStringLiteral("SalarioFimAtualizado")))},
                        {"n", l.value(QStringLiteral("TituloPlanoCarreiraID"))},
                        {"e", dm->EmpresaID}});
            db.execute(QStringLiteral("update Titulo set UltimaAtualizacao = :agora, Revisao = :r, DataUltimaRevisao = :agora "
                                      "where TituloID = :t and EmpresaID = :e"),
                       {{"agora", agora},
                        {"r", l.value(QStringLiteral("Revisao")).isNull()
                                  ? QVariant(QMetaType(QMetaType::QString))
                                  : QVariant(l.value(QStringLiteral("Revisao")).toString())},
                        {"t", l.value(QStringLiteral("TituloID"))},
                        {"e", dm->EmpresaID}});
            db.execute(QStringLiteral("update PlanoCarreiraAjuste set Gerado = 1 where PlanoCarreiraAjusteID = :id"),
                       {{"id", l.value(QStringLiteral("PlanoCarreiraAjusteID"))}});
        }
        tx.commit();
    }
    Mensagem::mostra(QStringLiteral("Confirmação"), QStringLiteral("Reajuste realizado com sucesso!"), Icone::Informacao,
                     this);
    lConfirmou = true;
}

void TFrmAtualizadorPlanoCarreira::btnFecharClick()
{
    if (lSimulou && !lConfirmou &&
        !Mensagem::pergunta(QStringLiteral("Tem certeza que deseja fechar e cancelar a simulação acima?"), this))
        return;
    try {
        if (dm && btnSimular->isEnabled()) {
            const QDate hoje = dm->DataHoraServidor().date();
            dm->sqlConnMSSQL().execute(
                QStringLiteral("delete from PlanoCarreiraAjuste where EmpresaID = :e and coalesce(Gerado, 0) = 0 "
                               "and DataAjuste >= :de and DataAjuste < :ate"),
                {{"e", dm->EmpresaID}, {"de", QDateTime(hoje, QTime(0, 0))}, {"ate", QDateTime(hoje.addDays(1), QTime(0, 0))}});
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    accept();
}
