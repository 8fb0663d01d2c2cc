#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontroEmail.h"

#include "ui_ufrmDesenvolvimentoEquipesEncontroEmail.h"

#include "core/udm.h"
#include "hosted/EmailPedido.h"
#include "hosted/ListaEmails.h"
#include "hosted/ServicoEmails.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "profiles/desenvolvimento/uDesenvolvimentoEquipes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlRecord>

using platform::ui::Icone;
using platform::ui::Mensagem;

QString JuntaNomes(const QStringList& Nomes)
{
    if (Nomes.size() < 2)
        return Nomes.value(0);
    return Nomes.mid(0, Nomes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + Nomes.last();
}

TfrmDesenvolvimentoEquipesEncontroEmail::TfrmDesenvolvimentoEquipesEncontroEmail(QWidget* AOwner, int GestaoEncontroID,
                                                                                 int AnalistaNexico, int GestaoEncontroEncontroID)
    : QDialog(AOwner), vGestaoEncontroID(GestaoEncontroID), vAnalistaNexico(AnalistaNexico),
      vGestaoEncontroEncontroID(GestaoEncontroEncontroID), ui(std::make_unique<Ui::TfrmDesenvolvimentoEquipesEncontroEmail>())
{
    ui->setupUi(this);
    lblNomes = ui->lblNomes;
    edtPara = ui->edtPara;
    edtCC = ui->edtCC;
    edtCCO = ui->edtCCO;
    btnEnviarEmail = ui->btnEnviarEmail;
    btnFechar = ui->btnFechar;
    btnEnviarEmail->setAutoDefault(false);
    btnFechar->setAutoDefault(false);
    connect(btnEnviarEmail, &QPushButton::clicked, this, [this] { btnEnviarEmailClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmDesenvolvimentoEquipesEncontroEmail::~TfrmDesenvolvimentoEquipesEncontroEmail() = default;

void TfrmDesenvolvimentoEquipesEncontroEmail::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_mostrado && !event->spontaneous()) {
        m_mostrado = true;
        FormShow();
    }
}

namespace {

// The package's participants (name and e-mail) in the order they were added, only when
// the package is of the session company.
QList<QSqlRecord> participantes(int Pacote)
{
    return dm->sqlConnMSSQL().records(
        QStringLiteral("select C.Nome, C.Email from GestaoEncontroColaborador G "
                       "inner join GestaoEncontro P on P.GestaoEncontroID = G.GestaoEncontroID "
                       "inner join Colaborador C on C.ColaboradorID = G.ColaboradorID "
                       "where G.GestaoEncontroID = :GE and P.EmpresaID = :EmpresaID and G.EmpresaID = :EmpresaID "
                       "order by G.GestaoEncontroColaboradorID"),
        {{QStringLiteral("GE"), Pacote}, {QStringLiteral("EmpresaID"), dm->EmpresaID}});
}

QString emailAnalista(int Analista)
{
    return dm->sqlConnMSSQL()
        .scalar(QStringLiteral("select Email from AnalistaNexico where AnalistaNexicoID = :A"), {{QStringLiteral("A"), Analista}})
        .toString()
        .trimmed();
}

} // namespace

void TfrmDesenvolvimentoEquipesEncontroEmail::FormShow()
{
    if (!dm)
        return;
    try {
        QStringList nomes, emails;
        for (const QSqlRecord& r : participantes(vGestaoEncontroID)) {
            nomes << r.value(0).toString();
            if (!r.value(1).toString().trimmed().isEmpty())
                emails << r.value(1).toString().trimmed();
        }
        edtCCO->setText(emails.join(QStringLiteral(", ")));
        lblNomes->setText(QStringLiteral("Enviar E-mail para: ") + JuntaNomes(nomes));
        edtPara->setText(emailAnalista(vAnalistaNexico));
        edtCC->clear();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

CorpoEncontroEmail TfrmDesenvolvimentoEquipesEncontroEmail::LeDados() const
{
    auto& db = dm->sqlConnMSSQL();
    CorpoEncontroEmail d;
    const auto pacote = db.records(QStringLiteral("select Titulo, Objetivo, DataMeta from GestaoEncontro "
                                                  "where GestaoEncontroID = :GE and EmpresaID = :EmpresaID"),
                                   {{QStringLiteral("GE"), vGestaoEncontroID}, {QStringLiteral("EmpresaID"), dm->EmpresaID}});
    if (pacote.isEmpty())
        throw platform::Error(QStringLiteral("O desenvolvimento não foi encontrado."));
    d.Titulo = pacote.first().value(0).toString();
    d.Objetivo = pacote.first().value(1).toString();
    d.DataMeta = platform::db::Database::toDate(pacote.first().value(2));
    for (const QSqlRecord& r : participantes(vGestaoEncontroID))
        d.Participantes << r.value(0).toString();
    d.TotalPassos = TotalPassosPacote(db, dm->EmpresaID, vGestaoEncontroID);
    d.EncontroNum = db.scalar(QStringLiteral("select EncontroNum from GestaoEncontroEncontro "
                                             "where GestaoEncontroEncontroID = :GEE and GestaoEncontroID = :GE"),
                              {{QStringLiteral("GEE"), vGestaoEncontroEncontroID}, {QStringLiteral("GE"), vGestaoEncontroID}})
                        .toInt();
    for (const QSqlRecord& r : db.records(QStringLiteral("select Feito, Indicador from GestaoEncontroIndicador "
                                                         "where GestaoEncontroID = :GE order by GestaoEncontroIndicadorID"),
                                          {{QStringLiteral("GE"), vGestaoEncontroID}}))
        d.Indicadores.append({r.value(0).toInt() == 1, r.value(1).toString()});
    for (const QSqlRecord& r : db.records(QStringLiteral("select T.Feita, T.Tarefa from GestaoEncontroEncontroTarefa T "
                                                         "inner join GestaoEncontroEncontro E on E.GestaoEncontroEncontroID = T.GestaoEncontroEncontroID "
                                                         "where T.GestaoEncontroEncontroID = :GEE and E.GestaoEncontroID = :GE "
                                                         "order by T.GestaoEncontroEncontroTarefaID"),
                                          {{QStringLiteral("GEE"), vGestaoEncontroEncontroID}, {QStringLiteral("GE"), vGestaoEncontroID}}))
        d.Tarefas.append({r.value(0).toInt() == 1, r.value(1).toString()});
    d.EmailAnalista = emailAnalista(vAnalistaNexico);
    return d;
}

QString TfrmDesenvolvimentoEquipesEncontroEmail::ConfiguraCorpoMensagem(const CorpoEncontroEmail& d)
{
    const auto h = [](const QString& s) { return hosted::TextoHtml(s); };
    const auto marca = [&](bool feito, const QString& texto) {
        return (feito ? QStringLiteral("<li>(<b style=\"color:green;\"> X </b>) - ") : QStringLiteral("<li>(<b style=\"color:red;\"> _ </b>) - "))
            + h(texto) + QStringLiteral("</li><br>");
    };
    QStringList l;
    l << QStringLiteral("<HTML><BODY style=\"color:black;\">");
    if (d.Participantes.size() < 2)
        l << QStringLiteral("Olá <b>") + h(d.Participantes.value(0).section(QLatin1Char(' '), 0, 0)) + QStringLiteral("</b>,<br><br>");
    else
        l << QStringLiteral("<br>Olá <b>Pessoal</b>,<br><br>");
    l << QStringLiteral("Segue as informações do treinamento referente ao encontro número ") + QString::number(d.EncontroNum)
            + QStringLiteral(": <br><br>");
    l << QStringLiteral("<b>Total de passos dados até hoje: </b>") + QString::number(d.TotalPassos) + QStringLiteral("<br>");
    l << QStringLiteral("<b>Data da Meta: </b>") + d.DataMeta.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("<br><br>");
    l << QStringLiteral("<b>Título da Meta: </b>") + h(d.Titulo) + QStringLiteral("<br>");
    l << QStringLiteral("<b>Objetivo da Meta: </b>") + h(d.Objetivo) + QStringLiteral("<br>");
    l << QStringLiteral("<b>Indicadores: </b><br>") << QStringLiteral("<ul>");
    for (const auto& i : d.Indicadores)
        l << marca(i.first, i.second);
    l << QStringLiteral("</ul>");
    l << QStringLiteral("<br><b>Tarefas da Semana: </b><br>") << QStringLiteral("<ul>");
    for (const auto& t : d.Tarefas)
        l << marca(t.first, t.second);
    l << QStringLiteral("</ul>");
    l << QStringLiteral("<br>Em caso de dúvidas enviar E-mail para: <b>") + h(d.EmailAnalista) + QStringLiteral("</b><br>");
    l << QStringLiteral("</BODY></HTML>");
    return l.join(QStringLiteral("\r\n"));
}

void TfrmDesenvolvimentoEquipesEncontroEmail::btnEnviarEmailClick()
{
    // Every address is checked before the request is stored (the jobs could only drop it).
    for (QLineEdit* campo : {edtPara, edtCC, edtCCO}) {
        const QStringList invalidos = hosted::EmailsInvalidos(campo->text());
        if (!invalidos.isEmpty()) {
            Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("O e-mail \"%1\" não é válido.").arg(invalidos.first()),
                             Icone::Informacao, this);
            campo->setFocus();
            return;
        }
    }
    if (hosted::SeparaEmails(edtPara->text()).isEmpty() && hosted::SeparaEmails(edtCC->text()).isEmpty()
        && hosted::SeparaEmails(edtCCO->text()).isEmpty()) {
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Informe pelo menos um destinatário para o e-mail."),
                         Icone::Informacao, this);
        edtPara->setFocus();
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Atenção"), QStringLiteral("Tem certeza que deseja enviar o E-mail?"), this))
        return;
    if (EnviaEmail())
        accept();
}

bool TfrmDesenvolvimentoEquipesEncontroEmail::EnviaEmail()
{
    try {
        platform::ui::CursorGuard ampulheta;
        hosted::NovoEmailPedido p;
        p.empresaID = dm->EmpresaID;
        p.usuarioID = dm->UsuarioID;
        p.para = hosted::SeparaEmails(edtPara->text());
        p.cc = hosted::SeparaEmails(edtCC->text());
        p.cco = hosted::SeparaEmails(edtCCO->text());
        p.assunto = QStringLiteral("Tarefas para a próxima semana");
        p.html = ConfiguraCorpoMensagem(LeDados());
        hosted::EnfileiraEmailPedido(dm->sqlConnMSSQL(), p);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Registro Realizado com Sucesso.\rE-mail Será Enviado em até 3 Minutos."),
                     Icone::Informacao, this);
    return true;
}
