// Pictures of the program's windows for the documentation and for looking at a change as
// its user would: a demonstration company on a throw-away database, its user logged in,
// each window drawn offscreen at the sizes asked and saved as PNG.
//
//   kv_capturas <output folder>                        the README's picture, principal.png
//   kv_capturas <output folder> width x height ...     the pictures below
//
// At the sizes asked, each ribbon page is drawn too (principal-1280-relatorios.png, …), and
// the employee record on its list, its detail page and its financial page
// (colaboradores-1280-lista.png, …), the collective salary adjustment after a simulation
// (reajuste-1280.png), the month calendar of the current month (calendario-1280.png), the
// holiday register with its classification dialog (feriados-1280.png,
// feriados-1280-classificar.png), the benefits register and a health plan's prices
// (beneficios-1280.png, plano-saude-1280.png), a team-development package on its three
// pages and one of its meetings (desenvolvimento-1280-lista.png, -detalhes.png,
// -encontros.png, encontro-1280.png), and once the company record and the branch
// register at their own sizes (empresa.png, filiais.png), the trainings on their list, a
// training's dates and its participants (treinamentos-1280-lista.png, …) and the list of one busy day of
// the calendar with the birthday and loan details (calendario-dia.png,
// calendario-aniversario.png, calendario-emprestimo.png), a training's files and one of them in
// the document viewer (gerenciador-arquivos.png, visualizador.png).
//
//   kv_capturas <output folder> novo                   the walk of a new customer on a 1280×720
//                                                      screen: every form the ribbon opens
//                                                      (novo-<command>.png), then a branch and a
//                                                      person hired, step by step (passo-….png)
//
// Run through scripts/screenshot, which builds it and writes docs/principal.png: the main
// window of a company that has just registered itself, after its first login.
#include "core/arquivos/uArquivos.h"
#include "core/arquivos/ufrmGerenciadorArquivos.h"
#include "core/arquivos/ufrmVisualizarArquivoPDF.h"
#include "core/calendario/ufrmCalendario.h"
#include "core/calendario/ufrmCalendarioDetalheAniversario.h"
#include "core/calendario/ufrmCalendarioDetalhesEmprestimo.h"
#include "core/calendario/ufrmCalendarioVerTudo.h"
#include "core/empresa/ufrmEmpresa.h"
#include "core/empresa/ufrmEmpresaFilial.h"
#include "core/feriados/ufrmClassFeriados.h"
#include "core/feriados/ufrmFeriado.h"
#include "core/Utils.h"
#include "core/udm.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "employees/relatorios/pessoal/ufrmRelatorioAniversariantes.h"
#include "platform/report/Preview.h"
#include "hosted/Pc_CadastroEmpresa.h"
#include "employees/reajuste/ufrmReajusteSalarial.h"
#include "jobs/treinamento/ufrmGestaoTreinamento.h"
#include "personnel/beneficios/ufrmBeneficio.h"
#include "personnel/beneficios/ufrmPlanoSaude.h"
#include "personnel/folha/ufrmFechamentoFolhaPagamento.h"
#include "platform/db/Database.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesAdmin.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontros.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Paths.h"
#include "core/uRegistro.h"
#include "shell/Comandos.h"
#include "shell/uInicio.h"
#include "shell/ufrmPrincipal.h"
#include "platform/ui/style/Estilo.h"
#include "platform/ui/Grid.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/widgets/Ribbon.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QRadioButton>
#include <QDir>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QFile>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The session is filled here; the login window has pictures of its own to come.
class PrincipalDemonstracao : public TfrmPrincipal {
protected:
    // Answers from the session already held by dm instead of asking anybody: true once UsuarioID
    // is above zero, false with no data module or with an id of 0. The runs in this program
    // therefore fill the session ids before they construct this window.
    bool ExecutaLogin() override { return dm && dm->UsuarioID > 0; }
};

// Must run before the other fill functions on the same database: it writes fixed keys (company 1,
// access group 10, user 1, people 1 to 6, titles 1 to 3, benefits 1 to 4) that they and main
// repeat as plain numbers. Rows go in from parent to child, so changing a key here means changing
// it in those places too.
void preencheDemonstracao(platform::db::Database& db)
{
    // The company comes first because the rows below refer to it by EmpresaID 1.
    db.execute(QStringLiteral("insert into Empresa (EmpresaID, RazaoSocial, NomeFantasia) values (1, :r, :f)"),
               {{":r", QStringLiteral("Padaria São João Ltda")}, {":f", QStringLiteral("Padaria São João")}});
    db.execute(QStringLiteral("insert into GrupoAcesso (GrupoAcessoID, EmpresaID, Grupo) values (10, 1, 'Geral')"));
    // Person 1 is the one behind the logged user. It is not in the table of people below, so it
    // gets no employment period and stays out of the salary, birthday and training rows, which
    // start at person 2.
    db.execute(QStringLiteral("insert into Colaborador (ColaboradorID, EmpresaID, Nome) values (1, 1, :n)"),
               {{":n", QStringLiteral("Ana Souza")}});
    // Links the login to person 1 and group 10, both inserted just above. The text in Senha is a
    // filler: the demonstration window decides its login by UsuarioID and reads no password.
    db.execute(QStringLiteral("insert into Usuario (UsuarioID, EmpresaID, ColaboradorID, GrupoAcessoID, Nome, Email, Senha, Ativo)"
                              " values (1, 1, 1, 10, :n, 'ana@padariasaojoao.com.br', 'x', 1)"),
               {{":n", QStringLiteral("Ana Souza")}});
    db.execute(QStringLiteral("insert into Familia (FamiliaID, EmpresaID, Familia, flag_Exibir) values (1, 1, 'Produção', 1)"));
    // The first pair spells out its type and the rest are bare braces: the element type, pair<int,
    // const char*>, is deduced from that one entry, so it has to stay written in full. The numbers
    // become the TituloID values that the people below point to.
    for (const auto& [id, titulo] : {std::pair{1, "Padeiro"}, {2, "Confeiteira"}, {3, "Atendente de Balcão"}})
        db.execute(QStringLiteral("insert into Titulo (TituloID, EmpresaID, FamiliaID, Titulo) values (:id, 1, 1, :t)"),
                   {{":id", id}, {":t", QString::fromUtf8(titulo)}});
    // Hired people, one dismissed and a candidate, with accents so that the order shows.
    const struct {
        // Starts at 2, since 1 is the logged user's own person. The salary, calendar, training and
        // team-development fills pick people by these numbers.
        int id;
        const char* nome;
        const char* email;
        const char* telefone;
        const char* celular;
        // A TituloID from the three titles above; preencheSalarios gives persons 2, 3 and 4 a
        // career step under this same title.
        int titulo;
        // ISO date, or null for the candidate: person 6 has none and so gets no row in
        // ColaboradorAdmissaoRescisao.
        const char* admissao;
        // ISO date, or null while the person is still employed. Null is stored as SQL null, the
        // state that preencheCalendario looks for with "DataRescisao is null".
        const char* rescisao;
    } pessoas[] = {
        {2, "Álvaro Conceição", "alvaro@padariasaojoao.com.br", "(31) 3456-7890", "(31) 98765-4321", 1, "2019-03-11", nullptr},
        {3, "Beatriz Gonçalves", "beatriz@padariasaojoao.com.br", "", "(31) 99123-4567", 2, "2021-08-02", nullptr},
        {4, "Cecília Araújo", "cecilia@padariasaojoao.com.br", "(31) 3222-1234", "(31) 98888-1111", 3, "2023-01-16", nullptr},
        {5, "Márcio Ribeiro", "marcio@padariasaojoao.com.br", "", "(31) 97777-2222", 1, "2018-05-07", "2024-02-29"},
        {6, "João Pereira", "joao.pereira@email.com.br", "", "(31) 96666-3333", 3, nullptr, nullptr},
    };
    for (const auto& p : pessoas) {
        // All five rows carry the same Tipo and Rejeitado, the candidate's included; what sets
        // person 6 apart in this data is the missing employment period. EmpresaIDFilial is 1 too,
        // so everybody works at the company itself and not at a branch.
        db.execute(QStringLiteral("insert into Colaborador (ColaboradorID, EmpresaID, EmpresaIDFilial, Nome, Email, Telefone,"
                                  " Celular, TituloID, Tipo, Rejeitado) values (:id, 1, 1, :n, :e, :t, :c, :ti, 'Empregado', 0)"),
                   {{":id", p.id}, {":n", QString::fromUtf8(p.nome)}, {":e", QString::fromUtf8(p.email)},
                    {":t", QString::fromUtf8(p.telefone)}, {":c", QString::fromUtf8(p.celular)}, {":ti", p.titulo}});
        // The placeholder :a is bound once and used twice, so DataInicioFerias equals
        // DataAdmissao: 2019-03-11 in both columns for person 2. Person 5 gets a closed period,
        // 2018-05-07 to 2024-02-29, and the others hired an open one.
        if (p.admissao)
            db.execute(QStringLiteral("insert into ColaboradorAdmissaoRescisao (EmpresaID, ColaboradorID, DataAdmissao,"
                                      " DataRescisao, Tipo, DataInicioFerias) values (1, :id, :a, :r, 'M', :a)"),
                       {{":id", p.id}, {":a", QDate::fromString(QString::fromLatin1(p.admissao), Qt::ISODate)},
                        {":r", p.rescisao ? QVariant(QDate::fromString(QString::fromLatin1(p.rescisao), Qt::ISODate))
                                          : QVariant()}});
    }
    // Keys 1 to 6 were written by hand, so this comes after the last insert into Colaborador. A
    // person inserted later with a key from the database must not be given one of those numbers
    // again.
    db.followWrittenKeys(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"));

    // Holidays of this year, one of each kind and one not yet classified.
    const int ano = platform::sys::Clock::today().year();
    // The state and city keys come from the reference data and are looked up by name, never
    // assumed. The city query includes the state's key because a city name alone need not be
    // unique in the country, so the state has to be read first.
    const QVariant mg = db.scalar(QStringLiteral("select EstadoID from Estado where Sigla = 'MG'"));
    const QVariant bh = db.scalar(QStringLiteral("select CidadeID from Cidade where Cidade = 'Belo Horizonte' and EstadoID = :e"),
                                  {{":e", mg}});
    // The two flags choose what is stored: the state holiday gets EstadoID alone, the municipal
    // one both EstadoID and CidadeID, the others neither. The municipal row is the latest date of
    // the year and the last one inserted; main moves to the last record of the classification
    // dialog to show it, so a new holiday belongs before it.
    const struct {
        const char* nome;
        int mes, dia;
        // Null leaves Tipo as SQL null, which is the holiday not yet classified.
        const char* tipo;
        bool estado, cidade;
    } feriados[] = {
        {"Confraternização Universal", 1, 1, "N", false, false},
        {"Tiradentes", 4, 21, "N", false, false},
        {"Sexta-feira da Paixão", 4, 3, nullptr, false, false},
        {"Data Magna de Minas Gerais", 7, 16, "E", true, false},
        {"Aniversário de Belo Horizonte", 12, 12, "M", true, true},
    };
    // Day and month are joined to the current year, and Ano repeats that year in a column of its
    // own, so the two must come from the same variable. In 2026 the fourth row gives Data
    // 2026-07-16 and Ano 2026.
    for (const auto& f : feriados)
        db.execute(QStringLiteral("insert into Feriado (EmpresaID, Feriado, Data, Ano, Tipo, EstadoID, CidadeID)"
                                  " values (1, :n, :d, :a, :t, :e, :c)"),
                   {{":n", QString::fromUtf8(f.nome)}, {":d", QDate(ano, f.mes, f.dia)}, {":a", ano},
                    {":t", f.tipo ? QVariant(QString::fromLatin1(f.tipo)) : QVariant()},
                    {":e", f.estado ? mg : QVariant()}, {":c", f.cidade ? bh : QVariant()}});
    // Benefits: two types, ordinary benefits, a health plan with its prices.
    db.execute(QStringLiteral("insert into BeneficioTipo (BeneficioTipoID, EmpresaID, Titulo) values (1, 1, 'Alimentação'), (2, 1, 'Saúde')"));
    // Amounts are kept as decimal text with a point, so that "4.5" or "1.5" reaches the database
    // as written and not through a floating-point value. A null pointer means no amount at all,
    // which differs from "0": benefit 3 has a Desconto of zero, benefit 1 has none.
    const struct {
        int id, tipo;
        const char* nome;
        const char* custo;
        const char* desconto;
        const char* valor;
        const char* tipoValor;
        // Stored as 1 or 0 in AgregarSalario; the monthly food basket is the one row with 1.
        int agrega;
    } beneficios[] = {
        {1, 1, "Vale Refeição", "25", nullptr, "1.5", "Diário", 0},
        {2, 1, "Cesta Básica", "180", "1", nullptr, "Mensal", 1},
        {3, 1, "Café da Manhã", "4.5", "0", nullptr, "Diário", 0},
        {4, 2, "Plano Saúde Vida", nullptr, nullptr, nullptr, "Mensal", 0},
    };
    // Benefit 4, the health plan, has no amounts of its own here: its prices are the PlanoSaude
    // rows written after this loop. All four share the same range of 30 to 99 in VidasInicio and
    // VidasFim.
    for (const auto& b : beneficios) {
        // A missing amount becomes a null QVariant that still has the string type, so one
        // placeholder is bound with the same type whether or not the row has a value.
        const auto dinheiro = [](const char* v) { return v ? QVariant(QString::fromLatin1(v)) : QVariant(QMetaType(QMetaType::QString)); };
        db.execute(QStringLiteral("insert into Beneficio (BeneficioID, BeneficioTipoID, Nome, CustoEmpresa, Desconto, ValorDesconto,"
                                  " TipoValor, AgregarSalario, VidasInicio, VidasFim) values (:id, :t, :n, :c, :d, :v, :tv, :a, 30, 99)"),
                   {{":id", b.id}, {":t", b.tipo}, {":n", QString::fromUtf8(b.nome)}, {":c", dinheiro(b.custo)},
                    {":d", dinheiro(b.desconto)}, {":v", dinheiro(b.valor)}, {":tv", QString::fromUtf8(b.tipoValor)}, {":a", b.agrega}});
    }
    // For one plan and accommodation the age ranges follow each other without overlap, 0 to 18 and
    // then 19 to 23, so an age matches at most one price. Someone aged 19 on the first plan in a
    // shared ward is at 190.9, while at 18 the price is 150.
    const struct {
        const char* plano;
        const char* acomodacao;
        int de, ate;
        const char* valor;
    } precos[] = {{"Ouro", "Apartamento", 0, 18, "210.5"}, {"Ouro", "Enfermaria", 0, 18, "150"},
                  {"Ouro", "Apartamento", 19, 23, "260"},  {"Ouro", "Enfermaria", 19, 23, "190.9"},
                  {"Prata", "Enfermaria", 0, 18, "120"},  {"Prata", "Enfermaria", 19, 23, "140"}};
    // All six prices hang on BeneficioID 4, the health plan above and the key main passes to
    // TfrmPlanoSaude. The benefit has to exist before this loop.
    for (const auto& p : precos)
        db.execute(QStringLiteral("insert into PlanoSaude (BeneficioID, Plano, Acomodacao, IdadeInicio, IdadeFim, Valor)"
                                  " values (4, :p, :a, :de, :ate, :v)"),
                   {{":p", QString::fromUtf8(p.plano)}, {":a", QString::fromUtf8(p.acomodacao)}, {":de", p.de},
                    {":ate", p.ate}, {":v", QString::fromLatin1(p.valor)}});
    // Same reason as for Colaborador: types 1 and 2 and benefits 1 to 4 were given their keys by
    // hand, and the two calls follow the last of those inserts.
    db.followWrittenKeys(QStringLiteral("BeneficioTipo"), QStringLiteral("BeneficioTipoID"));
    db.followWrittenKeys(QStringLiteral("Beneficio"), QStringLiteral("BeneficioID"));
}

// A team-development package half way: participants, indicators, two effected meetings and a
// planned one with tasks and lessons. Answers the keys of the package and its meetings.
QList<qint64> preencheDesenvolvimento(platform::db::Database& db)
{
    // Dates are counted from today, so the package looks half way through on whatever day the
    // pictures are taken: its meetings lie behind and its goal is 40 days ahead.
    const QDate hoje = platform::sys::Clock::today();
    // The database chooses this key, unlike the fixed ones of preencheDemonstracao, so it is kept
    // in a variable for the participants, indicators and meetings that follow.
    const qint64 pacote = db.insertReturningId(
        QStringLiteral("GestaoEncontro"), QStringLiteral("GestaoEncontroID"),
        {{"EmpresaID", 1}, {"EmpresaProdutoSaldoID", -1}, {"Titulo", QStringLiteral("Atendimento no balcão")},
         {"Objetivo", QStringLiteral("Reduzir o tempo de espera no balcão e padronizar o atendimento das encomendas.")},
         {"DataMeta", hoje.addDays(40)}, {"EncontroFinalizado", 0}, {"UsuarioID", 1}});
    // The three people with an open employment period; person 5 has left and person 6 was never
    // admitted.
    for (int pessoa : {2, 3, 4})
        db.execute(QStringLiteral("insert into GestaoEncontroColaborador (GestaoEncontroID, ColaboradorID, EmpresaID) values (:g, :c, 1)"),
                   {{"g", pacote}, {"c", pessoa}});
    // One indicator of three is marked done, so the page shows both states. As with the titles,
    // the first pair gives the list its type.
    for (const auto& [indicador, feito] : {std::pair{"Espera média abaixo de 5 minutos", 1}, {"Encomendas registradas no sistema", 0},
                                           {"Pesquisa de satisfação acima de 90%", 0}})
        db.execute(QStringLiteral("insert into GestaoEncontroIndicador (GestaoEncontroID, Indicador, Feito) values (:g, :i, :f)"),
                   {{"g", pacote}, {"i", QString::fromUtf8(indicador)}, {"f", feito}});
    // The order of this list is what callers rely on: index 0 is the package and index n is
    // meeting number n, because the meetings are appended in the order of their numbers. Inserting
    // a meeting out of order would shift the tasks below and the keys main reads.
    QList<qint64> ids{pacote};
    const struct {
        // The second number is an offset in days from today, negative for the past. What marks a
        // meeting as held is the fourth, not its date: meeting 3 is dated twelve days ago, yet has
        // Efetivado 0 and Preparar 1.
        int num, dias, passos, efetivado, preparar;
        const char* tema;
    } encontros[] = {{1, -40, 20, 1, 0, "Diagnóstico do atendimento"}, {2, -26, 15, 1, 0, "Fila e senhas"},
                     {3, -12, 10, 0, 1, "Encomendas por telefone"}};
    for (const auto& e : encontros)
        ids << db.insertReturningId(QStringLiteral("GestaoEncontroEncontro"), QStringLiteral("GestaoEncontroEncontroID"),
                                    {{"GestaoEncontroID", pacote}, {"EncontroNum", e.num}, {"Data", hoje.addDays(e.dias)},
                                     {"HoraInicio", QTime(8, 30)}, {"HoraFim", QTime(9, 45)}, {"Tema", QString::fromUtf8(e.tema)},
                                     {"Passos", e.passos}, {"QtdProduto", 1}, {"Efetivado", e.efetivado}, {"Preparar", e.preparar},
                                     {"Detalhes", QStringLiteral("Dinâmica em duplas e revisão das tarefas.")}});
    const struct {
        // Used as an index into the ids list, which works because index and meeting number are
        // equal: 2 is the second meeting and 3 the third. A 0 here would attach the task to the
        // package's key instead of a meeting's.
        int encontro;
        const char* tarefa;
        int feita;
    } tarefas[] = {{2, "Testar o painel de senhas", 1}, {2, "Treinar a equipe da tarde", 0}, {2, "Medir a espera por uma semana", 0},
                   {3, "Modelo de ficha de encomenda", 0}};
    for (const auto& t : tarefas)
        db.execute(QStringLiteral("insert into GestaoEncontroEncontroTarefa (GestaoEncontroEncontroID, Tarefa, Feita) values (:e, :t, :f)"),
                   {{"e", ids[t.encontro]}, {"t", QString::fromUtf8(t.tarefa)}, {"f", t.feita}});
    // The lesson belongs to the second meeting, the last one held.
    db.execute(QStringLiteral("insert into GestaoEncontroEncontroLicao (GestaoEncontroEncontroID, Licao) values (:e, :l)"),
               {{"e", ids[2]}, {"l", QStringLiteral("Combinar a escala antes de mudar a fila.")}});
    return ids;
}

// Salaries and career-plan steps of the hired people, for the salary adjustment's picture.
void preencheSalarios(platform::db::Database& db)
{
    // Each salary lies inside the range of its career step, such as 2950 between 2500 and 3000, so
    // everybody starts the simulation within the step. The people and titles must match those of
    // preencheDemonstracao.
    const struct {
        int pessoa;
        const char* salario;
        int titulo;
        const char* passo;
        const char* inicio;
        const char* fim;
    } salarios[] = {{2, "2950", 1, "Padeiro II", "2500", "3000"},
                    {3, "2400", 2, "Confeiteira I", "2000", "2600"},
                    {4, "1720", 3, "Atendente de Balcão I", "1600", "1800"}};
    for (const auto& s : salarios) {
        // The step is inserted first because its generated key is what the person's row is pointed
        // to at the end of the loop.
        const qint64 passo = db.insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                                  {{"TituloID", s.titulo}, {"Titulo", QString::fromUtf8(s.passo)},
                                                   {"SalarioInicio", s.inicio}, {"SalarioFim", s.fim}, {"Ordem", 2}});
        // The salary is kept on the employment period, not on the person. The update has no
        // condition on the dismissal date, which is enough here because these three have one
        // period each; without the admission rows it would change nothing and raise no error.
        db.execute(QStringLiteral("update ColaboradorAdmissaoRescisao set Salario = :s where ColaboradorID = :p"),
                   {{"s", s.salario}, {"p", s.pessoa}});
        db.execute(QStringLiteral("update Colaborador set TituloPlanoCarreiraID = :passo where ColaboradorID = :p"),
                   {{"passo", passo}, {"p", s.pessoa}});
    }
}

// Events of the current month for the calendar's pictures; the 12th is a busy day. Answers
// the key of a loan instalment.
qint64 preencheCalendario(platform::db::Database& db)
{
    // Runs after preencheDemonstracao, whose people and employment periods it updates or looks up.
    const QDate hoje = platform::sys::Clock::today();
    // Builds a date in the current month. Days used with it go up to 26, and it should stay at 28
    // or less: QDate(2026, 2, 30) is an invalid date, and so the pictures would fail in some
    // months and not in others.
    const auto dia = [&hoje](int d) { return QDate(hoje.year(), hoje.month(), d); };
    const struct {
        int pessoa;
        // The year is the person's own while the month is always the current one, so the birthday
        // falls in the month drawn. Run in March, the first row gives 1985-03-12.
        int anoNascimento;
        // Persons 2 and 3 share the 12th, the day whose list is pictured; main opens the birthday
        // detail for person 2 on that same day.
        int dia;
    } nascimentos[] = {{2, 1985, 12}, {3, 1992, 12}, {4, 1999, 20}, {5, 1980, 3}};
    for (const auto& n : nascimentos)
        db.execute(QStringLiteral("update Colaborador set DataNascimento = :d where ColaboradorID = :c"),
                   {{"d", QDate(n.anoNascimento, hoje.month(), n.dia)}, {"c", n.pessoa}});
    // Replaces the admission date of person 3 with the 7th of this month one year ago, so that a
    // first work anniversary falls in the month. Run in March 2026, the date becomes 2025-03-07.
    db.execute(QStringLiteral("update ColaboradorAdmissaoRescisao set DataAdmissao = :d where ColaboradorID = 3 and DataRescisao is null"),
               {{"d", dia(7).addYears(-1)}});
    // Two steps because the instalment needs the loan's key. The loan itself has no date here; the
    // instalment's due date is what places it on the 12th.
    const qint64 emprestimo = db.insertReturningId(QStringLiteral("Emprestimo"), QStringLiteral("EmprestimoID"),
                                                   {{"EmpresaID", 1}, {"ColaboradorID", 3}, {"Titulo", QStringLiteral("Reforma da casa")}});
    const qint64 parcela = db.insertReturningId(
        QStringLiteral("EmprestimoParcela"), QStringLiteral("EmprestimoParcelaID"),
        {{"EmprestimoID", emprestimo}, {"Descricao", QStringLiteral("Parcela 2/6")}, {"Valor", QStringLiteral("450")},
         {"DataVencimento", dia(12)}, {"Obs", QStringLiteral("Desconto na folha do mês.")}});
    // A document that expires on the 12th, one more kind of event for the busy day.
    db.execute(QStringLiteral("insert into ColaboradorDocumento (ColaboradorID, CNHValidade) values (2, :d)"), {{"d", dia(12)}});
    // The employment period was inserted without asking for its key, so it is looked up by person.
    // The condition on DataRescisao picks the open period, and person 4 has exactly one.
    const qint64 periodo = db.scalar(QStringLiteral("select ColaboradorAdmissaoRescisaoID from ColaboradorAdmissaoRescisao "
                                                    "where ColaboradorID = 4 and DataRescisao is null")).toLongLong();
    // From 44 days before the 12th up to the 12th is 45 days with both ends counted.
    db.execute(QStringLiteral("insert into ColaboradorAdmissaoRescisaoExp (ColaboradorAdmissaoRescisaoID, DataInicio, DataTermino) "
                              "values (:p, :i, :t)"),
               {{"p", periodo}, {"i", dia(12).addDays(-44)}, {"t", dia(12)}});
    // A full acquisition year that ended a year ago, with no day shared with the next one. Run in
    // March 2026, it goes from 2024-03-01 to 2025-02-28, and DataSistema is 2025-03-01.
    const qint64 ferias = db.insertReturningId(QStringLiteral("ColaboradorFerias"), QStringLiteral("ColaboradorFeriasID"),
                                               {{"ColaboradorID", 2}, {"PeriodoAquisitivoInicio", dia(1).addYears(-2)},
                                                {"PeriodoAquisitivoFim", dia(1).addYears(-1).addDays(-1)},
                                                {"DataSistema", dia(1).addYears(-1)}});
    // The figures have to agree with each other: the 16th to the 25th is 10 days with both ends
    // counted, the value of DiasConceder, and the return is on the 26th. Payment is on the 14th,
    // two days before the leave starts.
    db.insertReturningId(QStringLiteral("ColaboradorFeriasGozo"), QStringLiteral("ColaboradorFeriasGozoID"),
                         {{"ColaboradorFeriasID", ferias}, {"DiasAbonoPecuniario", 0}, {"AbonoPecuniario", 0},
                          {"DiasDescontar", 0}, {"DiasConceder", 10}, {"PeriodoGozoInicio", dia(16)},
                          {"PeriodoGozoFim", dia(25)}, {"DataRetorno", dia(26)}, {"DataEmissao", dia(1)},
                          {"DataPagamento", dia(14)}});
    // Álvaro's occurrences, recorded by the logged user (the record's page shows them).
    const qint64 tipo = db.insertReturningId(QStringLiteral("ColaboradorOcorrenciaTipo"), QStringLiteral("ColaboradorOcorrenciaTipoID"),
                                             {{"EmpresaID", 1}, {"Tipo", QStringLiteral("Saúde")}, {"Padrao", 1}});
    // Days are numbers in the current month. An aviso of 0 means no reminder, which is possible
    // because 0 is not a day of the month.
    const struct {
        const char* texto;
        int de, ate, aviso;
        bool validado;
        const char* obs;
    } ocorrencias[] = {{"Atestado médico de dois dias", 3, 4, 0, true, "Entregue ao RH."},
                       {"Consulta de retorno", 20, 20, 19, false, "Levar os exames do mês passado."}};
    // One number drives both reminder columns, so they cannot disagree: 19 gives AviseMe 1 and a
    // DataAviso on the 19th, 0 gives AviseMe 0 and a null date.
    for (const auto& o : ocorrencias)
        db.insertReturningId(QStringLiteral("ColaboradorOcorrencia"), QStringLiteral("ColaboradorOcorrenciaID"),
                             {{"ColaboradorID", 2}, {"ColaboradorOcorrenciaTipoID", tipo}, {"UsuarioID", 1},
                              {"Ocorrencia", QString::fromUtf8(o.texto)}, {"DataCadastro", QDateTime(dia(1), QTime(9, 0))},
                              {"DataOcorrencia", dia(o.de)}, {"DataFim", dia(o.ate)}, {"Validado", o.validado ? 1 : 0},
                              {"AviseMe", o.aviso ? 1 : 0}, {"DataAviso", o.aviso ? QVariant(dia(o.aviso)) : QVariant()},
                              {"EmailAviso", QStringLiteral("ana@padariasaojoao.com.br")}, {"Obs", QString::fromUtf8(o.obs)}});
    // The key of the loan instalment due on the 12th, which main hands to the loan detail window.
    return parcela;
}

// Trainings: one with a validity and its participants, one held on dates, one concluded.
void preencheTreinamentos(platform::db::Database& db)
{
    const QDate hoje = platform::sys::Clock::today();
    // Training 1 is the one with a validity; it also receives the participants below and, in main,
    // the files shown in the file manager.
    db.execute(QStringLiteral("insert into Treinamento (TreinamentoID, EmpresaID, Codigo, Titulo, Descricao, Local, Concluido, TipoValidade, Validade)"
                              " values (1, 1, 'NR-35', :t, :d, 'Pátio', 0, 'A', 2)"),
               {{"t", QStringLiteral("Trabalho em Altura")}, {"d", QStringLiteral("Capacitação exigida para o trabalho acima de dois metros.")}});
    // Training 2 has no validity columns and receives the dates below. Training 3 is the concluded
    // one and has a null description, so the list shows a row without it.
    db.execute(QStringLiteral("insert into Treinamento (TreinamentoID, EmpresaID, Codigo, Titulo, Descricao, Local, Concluido)"
                              " values (2, 1, 'BPF-01', :t, :d, 'Cozinha', 0), (3, 1, 'ATD', :t3, null, 'Loja', 1)"),
               {{"t", QStringLiteral("Boas Práticas de Manipulação")},
                {"d", QStringLiteral("Higiene, conservação e manipulação segura dos alimentos.")},
                {"t3", QStringLiteral("Atendimento ao Cliente")}});
    db.followWrittenKeys(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"));
    // Three days in a row starting a week from today. The last one ends at 11:40 instead of 12:00,
    // so with the 15-minute break the days last 3 h 45, 3 h 45 and 3 h 25 and the total is not a
    // round number.
    for (int i = 0; i < 3; ++i)
        db.execute(QStringLiteral("insert into TreinamentoData (TreinamentoID, Data, Inicio, Termino, Intervalo) values (2, :d, :i, :t, :v)"),
                   {{"d", hoje.addDays(7 + i)}, {"i", QTime(8, 0)}, {"t", QTime(i == 2 ? 11 : 12, i == 2 ? 40 : 0)}, {"v", QTime(0, 15)}});
    // All three take part in the training, but the next loop gives a course record to two of them;
    // person 4 is thus shown as enrolled and without one.
    for (int pessoa : {2, 3, 4})
        db.execute(QStringLiteral("insert into TreinamentoColaborador (TreinamentoID, ColaboradorID) values (1, :c)"), {{"c", pessoa}});
    // The person's number doubles as the number of months to go back, which gives the two records
    // different renewal dates: two months ago for person 2 and three for person 3.
    for (int pessoa : {2, 3})
        db.execute(QStringLiteral("insert into ColaboradorCursos (ColaboradorID, TreinamentoID, Titulo, Situacao, DataRenovacao)"
                                  " values (:c, 1, 'Trabalho em Altura', 'Concluído', :d)"),
                   {{"c", pessoa}, {"d", hoje.addMonths(-pessoa)}});
}

// "Formulários Padronizados" -> "formularios-padronizados"
QString nomeArquivo(const QString& texto)
{
    // Form D splits an accented letter into its base letter and a combining mark. The mark is
    // neither letter nor digit and is dropped, so "ã" leaves "a". Other signs vanish too, and each
    // space becomes a hyphen: "Férias & Folha" gives "ferias--folha".
    QString out;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D).toLower())
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c;
        else if (c.isSpace())
            out += QLatin1Char('-');
    return out;
}

// Draws one widget with its children and saves it, printing the path on success. Failure is
// returned, not thrown, so that callers can clean up their windows first. The event rounds also
// let timers run, among them the one noProximoModal starts.
bool grava(QWidget& w, const QString& arquivo)
{
    // Layouts settle over a few rounds of posted events (page shown, groups resized).
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // The image format follows the extension of the file name. The folder must already exist; main
    // creates it before any picture is taken. Other windows lying over the widget are not in the
    // image, so a dialog needs a picture of its own.
    if (!w.grab().save(arquivo)) {
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(arquivo));
        return false;
    }
    std::printf("%s\n", qPrintable(arquivo));
    return true;
}

// A company that has just registered itself, its first user logged in, on the database
// of the given file.
void cadastraEmpresaNova(Tdm& modulo)
{
    // Registration needs the states and cities of the reference data in this database, since their
    // keys are looked up below.
    platform::db::Database& db = modulo.sqlConnMSSQL();
    hosted::SolicitacaoEmpresa s;
    s.RazaoSocial = QStringLiteral("Esquadrias Horizonte Ltda");
    s.NomeFantasia = QStringLiteral("Esquadrias Horizonte");
    s.CNPJ = QStringLiteral("11.222.333/0001-81");
    s.Email = QStringLiteral("marta@esquadriashorizonte.com.br");
    s.NomeContato = QStringLiteral("Marta Lima");
    s.Telefone = QStringLiteral("(19) 3456-7890");
    // The state is read before the city because its key is part of the city query; both become 0
    // if the name is not found.
    s.EstadoID = db.scalar(QStringLiteral("select EstadoID from Estado where Sigla = 'SP'")).toInt();
    s.CidadeID = db.scalar(QStringLiteral("select CidadeID from Cidade where Cidade = 'Campinas' and EstadoID = :e"),
                           {{":e", s.EstadoID}})
                     .toInt();
    s.Mercado = 28;
    s.MercadoLetra = QStringLiteral("E");
    s.TipoLetra = QStringLiteral("E");
    // The company is made by the registration routine and not by inserts as in
    // preencheDemonstracao, so it starts with whatever that routine creates for a newcomer. Its
    // keys are not known beforehand and are taken from the result.
    const auto r = hosted::Pc_CadastroEmpresa(db, s, CriptografaSenha(QStringLiteral("Demonstracao1")), QString(),
                                              QStringLiteral("T"), modulo.DataHoraServidor());
    // Fills the session as a login would. This has to be finished before PrincipalDemonstracao is
    // used, because its ExecutaLogin answers true only when UsuarioID is above zero.
    modulo.EmpresaID = int(r.EmpresaID);
    modulo.UsuarioID = int(r.UsuarioID);
    modulo.GrupoAcessoID = int(r.GrupoAcessoID);
    modulo.Email = s.Email;
    modulo.NomeFantasia = s.NomeFantasia;
    modulo.NomeColaborador = s.NomeContato;
    // The data module was built before the company existed, so the titles are opened here for the
    // new company, after EmpresaID has been set.
    AbreDataSetEmpresa(modulo.cdsTitulo, modulo.EmpresaID);

}

// The README's picture: the main window as a company that has just registered itself sees
// it after its first login (its job families set up, nothing recorded yet), at the size of a
// maximised window on a 1280×720 screen.
int principalAposCadastro(const QString& pasta, const QString& casa)
{
    // The main database is a file in the temporary folder owned by main, and it disappears with
    // that folder; the site's database lives in memory.
    platform::db::ConnectionParams principal;
    principal.file = casa + QStringLiteral("/cadastro.db");
    platform::db::ConnectionParams site;
    site.file = QStringLiteral(":memory:");
    // The module takes ownership of both connections. It is declared before the window so that it
    // is destroyed after it, and the window can still reach its data while closing.
    Tdm modulo(std::make_unique<platform::db::Database>(principal), std::make_unique<platform::db::Database>(site));
    cadastraEmpresaNova(modulo);
    PrincipalDemonstracao w;
    w.FormShow();
    // Clears a maximised state before the resize, so that the size asked is the size drawn.
    w.setWindowState(Qt::WindowNoState);
    w.resize(1276, 650);
    w.show();
    // The result becomes the exit code of the program: 0 when the picture was saved, 1 when it was
    // not.
    const bool gravou = grava(w, QDir(pasta).filePath(QStringLiteral("principal.png")));
    w.hide();
    return gravou ? 0 : 1;
}

// The walk's hands: what a user does on a window, by the object names of its parts.
QWidget* parte(QWidget* janela, const char* nome)
{
    // Searches the window's descendants at any depth. A missing part is reported and null is
    // returned; the helpers below then do nothing, so one renamed control leaves a line in the
    // output and the walk goes on.
    QWidget* w = janela->findChild<QWidget*>(QString::fromLatin1(nome));
    if (!w)
        std::printf("  (%s não tem %s)\n", qPrintable(janela->objectName()), nome);
    return w;
}

// Types with key events instead of setting the text, so that masks, validators and the field's own
// handlers take part as they do for a user.
void digita(QWidget* janela, const char* nome, const QString& texto)
{
    if (QWidget* w = parte(janela, nome)) {
        w->setFocus();
        // A masked field is typed over from its start; any other has its text replaced.
        if (auto* linha = qobject_cast<QLineEdit*>(w)) {
            // With everything selected, the first key replaces the old text. In a masked field the
            // cursor is then put at position 0, which also drops the selection, and the digits
            // fill the mask from its first place.
            linha->selectAll();
            if (!linha->inputMask().isEmpty())
                linha->setCursorPosition(0);
        }
        // The plain key call takes a single char, so characters from 128 up are sent as an event
        // that carries the text itself.
        for (const QChar c : texto)
            if (c.unicode() < 128)
                QTest::keyClick(w, char(c.unicode()));
            else // accents come as typed text
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // Leaves the field, because a line edit reports the end of editing when it loses the
        // focus, and handlers waiting for that would otherwise see the value late or not at all.
        QTest::keyClick(w, Qt::Key_Tab);
    }
}

// An empty text means "any real entry": index 1 when the list has more than one entry, on the
// assumption that the first may be blank, and 0 otherwise. A text that is not in the list is
// reported and leaves the box with no selection, index -1.
void escolhe(QWidget* janela, const char* nome, const QString& texto)
{
    if (auto* caixa = qobject_cast<QComboBox*>(parte(janela, nome))) {
        const int i = texto.isEmpty() ? (caixa->count() > 1 ? 1 : 0) : caixa->findText(texto);
        if (i < 0)
            std::printf("  (%s: sem \"%s\")\n", nome, qPrintable(texto));
        caixa->setCurrentIndex(i);
        // Setting the index from code does not emit activated, which a combo box sends for a
        // user's choice. It is sent by hand so that handlers tied to it run, such as those of a
        // field that depends on this one.
        emit caixa->activated(i);
    }
}

// Looks for an action of this name first and for a button after that. When the target opens a
// dialog with exec(), the call returns after the dialog has closed, so noProximoModal and the
// answers to messages must be prepared before it.
void clica(QWidget* janela, const char* nome)
{
    if (auto* acao = janela->findChild<QAction*>(QString::fromLatin1(nome))) {
        // Triggering a disabled action does nothing and says nothing, so the state is printed to
        // explain a step without effect.
        if (!acao->isEnabled())
            std::printf("  (%s desabilitado)\n", nome);
        acao->trigger();
    } else if (auto* botao = qobject_cast<QAbstractButton*>(parte(janela, nome))) {
        if (!botao->isEnabled())
            std::printf("  (%s desabilitado)\n", nome);
        // A radio or check box answers a click on its mark or caption only.
        const bool marca = qobject_cast<QRadioButton*>(botao) || qobject_cast<QCheckBox*>(botao);
        // The mark sits at the left end: for a check box 20 pixels high the click lands at (8,
        // 10). The centre of a wide box may lie beyond its caption, where a click does nothing.
        // Other buttons are clicked in the middle.
        QTest::mouseClick(botao, Qt::LeftButton, {}, marca ? QPoint(8, botao->height() / 2) : botao->rect().center());
    }
}

// Shows a page as the user does, with a click on its tab: forms load a page's lists when the
// user turns to it, not when code does.
void clicaAba(QTabWidget* paginas, QWidget* pagina)
{
    // A missing tab widget or page is passed over in silence, so callers can hand over the result
    // of findChild without testing it.
    if (!paginas || !pagina)
        return;
    const int i = paginas->indexOf(pagina);
    // The click is still made on a disabled or hidden tab and has no effect there; this line tells
    // why the next picture shows the old page.
    if (!paginas->isTabEnabled(i) || !paginas->isTabVisible(i))
        std::printf("  (aba %s indisponível)\n", qPrintable(paginas->tabText(i)));
    QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(i).center());
}

// Prints the messages shown since the last call, each on one line, then clears them, so that a
// message is printed under the step that caused it. Call it after each step that can ask or warn.
void imprimeMensagens(platform::ui::MensagemScript& respostas, const char* onde)
{
    for (const auto& m : respostas.mostradas())
        std::printf("%s: mensagem \"%s\" %s\n", onde, qPrintable(m.titulo),
                    qPrintable(platform::ui::Mensagem::textoExibido(m.texto).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    respostas.limpa();
}

// Runs `passo` on the next window shown modally (a dialog's exec()); a window still open
// after it is drawn and rejected, so that the walk goes on.
void noProximoModal(const QString& pasta, const QString& nome, std::function<void(QWidget*)> passo)
{
    // Must be called before the action that opens the dialog: exec() does not return until the
    // dialog closes, so its steps have to run from inside the dialog's own event loop, and a timer
    // is what reaches there.
    auto* relogio = new QTimer;
    relogio->setInterval(50);
    // The captures are copies because this function has returned by the time the timer fires. What
    // `passo` itself holds by reference must live until the dialog is closed; the callers meet
    // this by opening the dialog within the same scope.
    QObject::connect(relogio, &QTimer::timeout, [relogio, pasta, nome, passo] {
        QWidget* modal = QApplication::activeModalWidget();
        // Nothing is open yet: the timer stays on and looks again 50 ms later, with no limit of
        // time.
        if (!modal)
            return;
        // Stopped before the steps run, since they process events and may open another dialog; the
        // timer would otherwise fire again and repeat the steps. Deletion is deferred because the
        // timer is still inside its own signal.
        relogio->stop();
        relogio->deleteLater();
        grava(*modal, QDir(pasta).filePath(nome + QStringLiteral(".png")));
        // The steps usually close the dialog and may destroy it. The guarded pointer turns null in
        // that case, which a plain pointer would not show.
        QPointer<QWidget> guarda(modal);
        passo(modal);
        // Still visible means that the save was refused or a step did not close the window.
        // Rejecting it ends exec() and gives control back to the walk; the extra picture shows
        // what stood in the way.
        if (guarda && guarda->isVisible()) {
            grava(*guarda, QDir(pasta).filePath(nome + QStringLiteral("-ficou-aberta.png")));
            if (auto* d = qobject_cast<QDialog*>(guarda.data()))
                d->reject();
        }
    });
    relogio->start();
}

// The new company's first records, as its user makes them: a branch, a person hired.
bool primeirosCadastros(QWidget& principal, const QString& pasta)
{
    // Holds the prepared answers and the messages shown for all the blocks of this function. An
    // answer has to be queued before the click whose question it answers.
    platform::ui::MensagemScript respostas;
    // Opens a form through its ribbon command. The lookup is used without a test, so the name must
    // be registered, which percursoEmpresaNova does with RegistraSubsistemas beforehand. The
    // window is shown without exec(), so control comes straight back, and the caller deletes it.
    const auto abre = [&principal](const char* acao) {
        QDialog* janela = FormularioDoComando(QString::fromLatin1(acao))->fabrica(&principal);
        janela->show();
        return janela;
    };
    bool gravou = true;
    {
        QDialog* filiais = abre("actEmpresaFilial");
        respostas.responde(false); // do not copy the head office's data
        // The steps wait here and run during the click on actNovo further down. The numbers are
        // typed as digits alone, and the city is chosen after the state, whose choice escolhe
        // announces to the form.
        noProximoModal(pasta, QStringLiteral("passo-filial-nova"), [&pasta](QWidget* d) {
            digita(d, "dbedtRazaoSocial", QStringLiteral("Esquadrias Horizonte Sumaré Ltda"));
            digita(d, "dbedtNomeFantasia", QStringLiteral("Esquadrias Sumaré"));
            digita(d, "dbedtCNPJ", QStringLiteral("11222333000262"));
            escolhe(d, "dblkEstado", QStringLiteral("São Paulo"));
            escolhe(d, "dblkCidade", QStringLiteral("Sumaré"));
            digita(d, "dbedtCEP", QStringLiteral("13170000"));
            digita(d, "dbedtTelefone", QStringLiteral("1938765432"));
            grava(*d, QDir(pasta).filePath(QStringLiteral("passo-filial-preenchida.png")));
            clica(d, "btnSalvar");
        });
        clica(filiais, "actNovo");
        imprimeMensagens(respostas, "filial");
        // The picture is the first operand, so it is taken even when an earlier one failed, while
        // the failure is still remembered. With the operands the other way round, one failure
        // would suppress all later pictures of the walk.
        gravou = grava(*filiais, QDir(pasta).filePath(QStringLiteral("passo-filiais.png"))) && gravou;
        delete filiais;
    }
    {
        QDialog* ficha = abre("actColaborador");
        clica(ficha, "dsNovo");
        gravou = grava(*ficha, QDir(pasta).filePath(QStringLiteral("passo-colaborador-novo.png"))) && gravou;
        digita(ficha, "edtNome", QStringLiteral("Álvaro Nogueira"));
        escolhe(ficha, "dblkTitulo", QString());
        const QDate hoje = platform::sys::Clock::today();
        // Born on the 15th of the current month, so that the birthday report at the end of this
        // function has somebody to list. In March the text typed is "15031985", day, month and
        // year.
        digita(ficha, "dbedtDataNascimento", QDate(1985, hoje.month(), 15).toString(QStringLiteral("ddMMyyyy")));
        digita(ficha, "dbedtEmail", QStringLiteral("alvaro.nogueira@esquadriashorizonte.com.br"));
        clica(ficha, "dsSalvar");
        imprimeMensagens(respostas, "colaborador");
        digita(ficha, "dbedtCPF", QStringLiteral("52998224725")); // the documents once the person is saved
        gravou = grava(*ficha, QDir(pasta).filePath(QStringLiteral("passo-colaborador-salvo.png"))) && gravou;
        auto* paginas = ficha->findChild<QTabWidget*>(QStringLiteral("pgcDetalhe"));
        clicaAba(paginas, ficha->findChild<QWidget*>(QStringLiteral("tabGestaoCusto")));
        gravou = grava(*ficha, QDir(pasta).filePath(QStringLiteral("passo-colaborador-financeiro.png"))) && gravou;
        // The courses (a new row started), work places and criteria pages of the new person.
        clicaAba(paginas, ficha->findChild<QWidget*>(QStringLiteral("tabCurso")));
        // The search starts at the courses frame and not at the whole record, so that the action
        // found is the frame's own.
        if (auto* cursos = ficha->findChild<QWidget*>(QStringLiteral("fraCursos")))
            clica(cursos, "actNovo");
        gravou = grava(*ficha, QDir(pasta).filePath(QStringLiteral("passo-colaborador-cursos.png"))) && gravou;
        // Drops the row started for the picture, so that no unfinished course is left behind when
        // the pages are turned and the admission is recorded.
        if (auto* cursos = ficha->findChild<QWidget*>(QStringLiteral("fraCursos")))
            clica(cursos, "actCancelar");
        clicaAba(paginas, ficha->findChild<QWidget*>(QStringLiteral("tabLocalTrabalho")));
        gravou = grava(*ficha, QDir(pasta).filePath(QStringLiteral("passo-colaborador-locais.png"))) && gravou;
        clicaAba(paginas, ficha->findChild<QWidget*>(QStringLiteral("TabCriterios")));
        gravou = grava(*ficha, QDir(pasta).filePath(QStringLiteral("passo-colaborador-criterios.png"))) && gravou;
        imprimeMensagens(respostas, "páginas do colaborador");
        // Prepared here and run by the click on actNovoDetalheAdmissaoRescisao. The date is day,
        // month, year without separators, and the salary has the decimal comma of the Brazilian
        // locale set in main.
        noProximoModal(pasta, QStringLiteral("passo-admissao"), [&pasta](QWidget* d) {
            digita(d, "edtDataAdmissao", QStringLiteral("01122026"));
            digita(d, "edtSalario", QStringLiteral("3250,50"));
            clica(d, "rdbMensalista");
            clica(d, "rdbFolha");
            grava(*d, QDir(pasta).filePath(QStringLiteral("passo-admissao-preenchida.png")));
            clica(d, "btnSalvar");
        });
        // The questions of the admission come while the click below is still running, so the yes
        // answers are queued ahead of it, six to cover whatever is asked.
        for (int i = 0; i < 6; ++i)
            respostas.responde(true);
        clica(ficha, "actNovoDetalheAdmissaoRescisao");
        imprimeMensagens(respostas, "admissão");
        // Reads the database, not the window, to show that the admission was really stored: it
        // counts the company's open employment periods.
        std::printf("admissão: %d período(s) aberto(s)\n",
                    dm->sqlConnMSSQL().scalar(QStringLiteral("select count(*) from ColaboradorAdmissaoRescisao where EmpresaID = :e and DataRescisao is null"),
                                              {{"e", dm->EmpresaID}}).toInt());
        gravou = grava(*ficha, QDir(pasta).filePath(QStringLiteral("passo-colaborador-admitido.png"))) && gravou;
        delete ficha;
    }
    {
        // A team led by the person hired.
        QDialog* equipes = abre("actEquipe");
        // Depends on the block before: the leader chosen by name below is the person saved there.
        clica(equipes, "dsNovo");
        digita(equipes, "edtNome", QStringLiteral("Instalação Campinas"));
        escolhe(equipes, "dblkLider", QStringLiteral("Álvaro Nogueira"));
        gravou = grava(*equipes, QDir(pasta).filePath(QStringLiteral("passo-equipe.png"))) && gravou;
        clica(equipes, "dsSalvar");
        imprimeMensagens(respostas, "equipe");
        // Members are added to a saved team; the leader is not offered again.
        if (auto* lista = equipes->findChild<QAbstractItemView*>(QStringLiteral("lstColaboradoresDaEmpresa"));
            lista && lista->model() && lista->model()->rowCount() > 0) {
            // Takes the first person on offer; with an empty list the whole step is skipped, which
            // is a normal outcome in a company this small.
            lista->setCurrentIndex(lista->model()->index(0, 0));
            clica(equipes, "btnAdicionarColaborador");
            imprimeMensagens(respostas, "equipe, integrante");
        }
        gravou = grava(*equipes, QDir(pasta).filePath(QStringLiteral("passo-equipe-salva.png"))) && gravou;
        delete equipes;
    }
    {
        // A training with its first date, then its participants' page.
        QDialog* treinamentos = abre("actTreinamento");
        clica(treinamentos, "actNovo");
        digita(treinamentos, "edtCodigo", QStringLiteral("NR-35"));
        digita(treinamentos, "edtTitulo", QStringLiteral("Trabalho em Altura"));
        digita(treinamentos, "edtLocal", QStringLiteral("Obra do Cambuí"));
        gravou = grava(*treinamentos, QDir(pasta).filePath(QStringLiteral("passo-treinamento.png"))) && gravou;
        clica(treinamentos, "actSalvar");
        imprimeMensagens(respostas, "treinamento");
        gravou = grava(*treinamentos, QDir(pasta).filePath(QStringLiteral("passo-treinamento-salvo.png"))) && gravou;
        if (auto* paginas = treinamentos->findChild<QTabWidget*>(QStringLiteral("pgcDetalhe"))) {
            // Done after the training is saved, as participants belong to a stored training.
            clicaAba(paginas, treinamentos->findChild<QWidget*>(QStringLiteral("tabColaboradoresInscritos")));
            imprimeMensagens(respostas, "treinamento, inscritos");
            gravou = grava(*treinamentos, QDir(pasta).filePath(QStringLiteral("passo-treinamento-inscritos.png"))) && gravou;
        }
        delete treinamentos;
    }
    {
        // The logo the reports print (a user double-clicks it in "Dados da empresa"), then the
        // month's birthdays to PDF.
        QImage logo(240, 80, QImage::Format_RGB32);
        logo.fill(QColor(0x1f, 0x5f, 0x8b));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        // The image is encoded into the byte array through the buffer, so no file is needed; the
        // array is then bound as the value of the column.
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "JPG");
        // Written straight to the database, and before the report form is opened, so that the
        // report finds it.
        dm->sqlConnMSSQL().execute(QStringLiteral("update Empresa set Logotipo = :l where EmpresaID = :e"),
                                   {{"l", jpeg}, {"e", dm->EmpresaID}});
        auto* aniversarios = qobject_cast<TfrmRelatorioAniversariantes*>(abre("actAniversarios"));
        gravou = grava(*aniversarios, QDir(pasta).filePath(QStringLiteral("passo-aniversariantes.png"))) && gravou;
        clica(aniversarios, "btnGerarRelatorio");
        imprimeMensagens(respostas, "aniversariantes");
        // The preview may be missing when no report was made; the PDF is then left out and the
        // messages printed above tell why.
        if (aniversarios->previa())
            aniversarios->previa()->savePdf(QDir(pasta).filePath(QStringLiteral("passo-aniversariantes.pdf")));
        // The preview goes before the form that made it, because it is reached through the form.
        // Deleting a null pointer does nothing, so no test is needed.
        delete aniversarios->previa();
        delete aniversarios;
    }
    return gravou;
}

// The walk's hands on dates and grids: a date picked in a date field, a grid row chosen, a
// grid cell typed (its editor opened as a double click does) or chosen from its list.
void escolheData(QWidget* janela, const char* nome, const QDate& data)
{
    // Sets the date in the widget instead of typing it, which emits the change signals and does
    // not depend on the display format.
    if (auto* d = qobject_cast<QDateEdit*>(parte(janela, nome))) {
        d->setFocus();
        d->setDate(data);
    }
}

QAbstractItemView* grade(QWidget* janela, const char* nome)
{
    // Null both when the name is missing and when the part is not an item view; callers must test
    // it.
    return qobject_cast<QAbstractItemView*>(parte(janela, nome));
}

// Counts rows from 0, while the message counts from 1 as a reader does: asking for row 0 of an
// empty grid prints "linha 1".
void escolheLinha(QWidget* janela, const char* nome, int linha)
{
    if (QAbstractItemView* g = grade(janela, nome); g && g->model() && g->model()->rowCount() > linha) {
        const QModelIndex i = g->model()->index(linha, 0);
        // The current row is set before the click: it normally scrolls the row into view, so the
        // rectangle read for the click lies inside the visible area. The click then runs the
        // handlers that a change from code would not.
        g->setCurrentIndex(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    } else {
        std::printf("  (%s sem a linha %d)\n", nome, linha + 1);
    }
}

int linhas(QWidget* janela, const char* nome)
{
    // Returns -1 when there is no grid or no model, to tell that from an empty grid, which gives
    // 0.
    QAbstractItemView* g = grade(janela, nome);
    return g && g->model() ? g->model()->rowCount() : -1;
}

// The person hired over a year ago, as its user records it: the record, then the admission
// dialog on "Gestão Financeira"; the acquisition periods are made by the admission.
void admiteVeterana(QDialog* ficha, const QString& pasta, platform::ui::MensagemScript& respostas)
{
    // Leaves the record open on the new person, admitted, since the vacation steps go on from
    // there. The caller owns both the form and the answers.
    clica(ficha, "dsNovo");
    digita(ficha, "edtNome", QStringLiteral("Beatriz Camargo"));
    escolhe(ficha, "dblkTitulo", QString());
    digita(ficha, "dbedtDataNascimento", QStringLiteral("03041990"));
    digita(ficha, "dbedtEmail", QStringLiteral("beatriz.camargo@esquadriashorizonte.com.br"));
    clica(ficha, "dsSalvar");
    imprimeMensagens(respostas, "férias, colaboradora");
    auto* paginas = ficha->findChild<QTabWidget*>(QStringLiteral("pgcDetalhe"));
    clicaAba(paginas, ficha->findChild<QWidget*>(QStringLiteral("tabGestaoCusto")));
    // Two years and one month back, and the first of that month is typed below. Run on 2026-03-10
    // this types "01022024", so two whole years of work are complete and there are past
    // acquisition periods to grant leave from.
    const QDate admissao = platform::sys::Clock::today().addYears(-2).addMonths(-1);
    noProximoModal(pasta, QStringLiteral("passo-ferias-admissao"), [admissao](QWidget* d) {
        digita(d, "edtDataAdmissao", QDate(admissao.year(), admissao.month(), 1).toString(QStringLiteral("ddMMyyyy")));
        digita(d, "edtSalario", QStringLiteral("4100,00"));
        clica(d, "rdbMensalista");
        clica(d, "rdbFolha");
        clica(d, "btnSalvar");
    });
    // Queued before the click that opens the admission dialog, as in primeirosCadastros.
    for (int i = 0; i < 6; ++i)
        respostas.responde(true);
    clica(ficha, "actNovoDetalheAdmissaoRescisao");
    imprimeMensagens(respostas, "férias, admissão");
}

// Vacations: a portion of an acquisition period granted on the record's "Férias" page, seen
// on the calendar and on the dashboard's counters, then deleted.
bool feriasDaColaboradora(TfrmPrincipal& principal, const QString& pasta)
{
    platform::ui::MensagemScript respostas;
    bool gravou = true;
    QDialog* ficha = FormularioDoComando(QStringLiteral("actColaborador"))->fabrica(&principal);
    ficha->show();
    admiteVeterana(ficha, pasta, respostas);
    // These tabs lie inside the page that admiteVeterana has already turned to, so that page must
    // be showing for the click to land.
    clicaAba(ficha->findChild<QTabWidget*>(QStringLiteral("pgcGestaoCusto")), ficha->findChild<QWidget*>(QStringLiteral("tabFerias")));
    imprimeMensagens(respostas, "férias, página");
    std::printf("férias: %d período(s) aquisitivo(s)\n", linhas(ficha, "grdFerias"));
    gravou = grava(*ficha, QDir(pasta).filePath(QStringLiteral("passo-ferias-periodos.png"))) && gravou;
    // Choosing the period comes before actConfigurarGozo, which works on the record's selection;
    // row 0 is the first one listed.
    escolheLinha(ficha, "grdFerias", 0);
    const QDate inicio = platform::sys::Clock::today().addDays(3);
    // Fifteen days from three days ahead, so the leave is in the future and near today. The start
    // is captured by value, and `pasta` by reference, which is valid because the dialog runs
    // within the click below.
    noProximoModal(pasta, QStringLiteral("passo-ferias-conceder"), [&pasta, inicio](QWidget* d) {
        digita(d, "edtDiasAConceder", QStringLiteral("15"));
        escolheData(d, "dtpPeriodoGozoInicio", inicio);
        digita(d, "edtValor", QStringLiteral("2050"));
        grava(*d, QDir(pasta).filePath(QStringLiteral("passo-ferias-conceder-preenchida.png")));
        clica(d, "btnEfetivar");
    });
    // Answers for the questions asked while the leave is being granted.
    for (int i = 0; i < 3; ++i)
        respostas.responde(true);
    clica(ficha, "actConfigurarGozo");
    imprimeMensagens(respostas, "férias, gozo");
    // The number of rows is printed before and after the deletion below, so the output shows
    // whether each step had its effect even without looking at the pictures.
    std::printf("férias: %d gozo(s) na parcela\n", linhas(ficha, "grdFeriasGozo"));
    gravou = grava(*ficha, QDir(pasta).filePath(QStringLiteral("passo-ferias-gozo.png"))) && gravou;

    QDialog* calendario = FormularioDoComando(QStringLiteral("actCalendario"))->fabrica(&principal);
    calendario->show();
    gravou = grava(*calendario, QDir(pasta).filePath(QStringLiteral("passo-ferias-calendario.png"))) && gravou;
    imprimeMensagens(respostas, "férias, calendário");
    delete calendario;
    // The main window has been open since before the leave existed, so its counters are refreshed
    // by hand before they are drawn.
    principal.AtualizarInformacoes();
    gravou = grava(principal, QDir(pasta).filePath(QStringLiteral("passo-ferias-painel.png"))) && gravou;

    // The deletion acts on the selected leave, so the row is chosen first and the confirmation
    // queued before the click.
    escolheLinha(ficha, "grdFeriasGozo", 0);
    respostas.responde(true);
    clica(ficha, "actExcluirGozo");
    imprimeMensagens(respostas, "férias, exclusão");
    std::printf("férias: %d gozo(s) após a exclusão\n", linhas(ficha, "grdFeriasGozo"));
    gravou = grava(*ficha, QDir(pasta).filePath(QStringLiteral("passo-ferias-excluida.png"))) && gravou;
    delete ficha;
    // Refreshes again, so that the pictures taken by the next steps do not count the leave just
    // deleted.
    principal.AtualizarInformacoes();
    return gravou;
}

// A free line of overtime typed on its dialog (drawn filled in when `figura` is named), then added.
void horasExtras(QWidget* livre, const QString& valor, const QString& figura)
{
    // Fills and confirms the dialog for both overtime lines of the walk; the amount is text with a
    // decimal comma, such as "320,75".
    digita(livre, "edtCodigo", QStringLiteral("150"));
    digita(livre, "edtDescricao", QStringLiteral("Horas extras 50%"));
    digita(livre, "edtValorReferencia", valor);
    clica(livre, "rbValorNormal");
    clica(livre, "rbAdicionar");
    // An empty name means no picture. The picture is taken before the last click, while the
    // filled-in dialog is still open.
    if (!figura.isEmpty())
        grava(*livre, figura);
    clica(livre, "btnAdicionar");
}

// The payslips of a month: the overview of the year, the month's page, a payslip made for a
// person with a free line added and one deleted, saved, then printed to PDF.
bool folhaDoMes(TfrmPrincipal& principal, const QString& pasta)
{
    platform::ui::MensagemScript respostas;
    bool gravou = true;
    // Cast to the form's own class because the preview is reached through its previa() method.
    auto* folha = qobject_cast<TfrmFechamentoFolhaPagamento*>(FormularioDoComando(QStringLiteral("actFolhaPagamento"))->fabrica(&principal));
    folha->show();
    imprimeMensagens(respostas, "folha, abertura");
    gravou = grava(*folha, QDir(pasta).filePath(QStringLiteral("passo-folha-meses.png"))) && gravou;
    // The current month of the current year's list.
    escolheLinha(folha, "grdMeses", platform::sys::Clock::today().month() - 1);
    auto* paginas = folha->findChild<QTabWidget*>(QStringLiteral("pgcPrincipal"));
    clicaAba(paginas, folha->findChild<QWidget*>(QStringLiteral("tabDetalhe")));
    imprimeMensagens(respostas, "folha, detalhe");
    gravou = grava(*folha, QDir(pasta).filePath(QStringLiteral("passo-folha-mes.png"))) && gravou;
    // The payslip is made for the selected person, so a row is chosen before the button is
    // clicked; row 0 is the first employee of the month.
    escolheLinha(folha, "grdFuncionarios", 0);
    // All of this runs during the click on btnAdicionarPagamento. The answers are captured by
    // reference so that the dialog's questions draw on the same script as the rest of the
    // function.
    noProximoModal(pasta, QStringLiteral("passo-folha-holerite"), [&pasta, &respostas](QWidget* d) {
        // A second wait inside the first. The payslip is itself the active modal window, so
        // nothing that processes events for long may stand between this call and the click that
        // opens the inner dialog; otherwise the payslip would be taken for it.
        noProximoModal(pasta, QStringLiteral("passo-folha-lancamento-livre"), [&pasta](QWidget* livre) {
            horasExtras(livre, QStringLiteral("320,75"), QDir(pasta).filePath(QStringLiteral("passo-folha-lancamento-livre-preenchido.png")));
        });
        respostas.responde(true);
        clica(d, "actNovoLivre");
        imprimeMensagens(respostas, "folha, lançamento livre");
        grava(*d, QDir(pasta).filePath(QStringLiteral("passo-folha-holerite-com-linha.png")));
        // Esc on the editor asks as its Cancelar does; the user answers no and goes on.
        respostas.responde(false);
        // Sent to the dialog and not to one of its fields. The answer no is already queued, so the
        // editor is expected to stay open.
        QTest::keyClick(d, Qt::Key_Escape);
        imprimeMensagens(respostas, "folha, Esc no holerite");
        // If Esc closed the payslip after all, the remaining steps have no window to work on.
        if (!d->isVisible())
            return;
        // The free line typed again: the last row deleted, then added with its right value.
        escolheLinha(d, "grdLinhas", linhas(d, "grdLinhas") - 1);
        respostas.responde(true);
        clica(d, "dsExcluir");
        imprimeMensagens(respostas, "folha, exclusão de lançamento");
        // A new wait is needed because each one serves a single dialog. No picture name is passed
        // this time, but the wait still draws the dialog as it opens.
        noProximoModal(pasta, QStringLiteral("passo-folha-lancamento-livre-2"), [](QWidget* livre) {
            horasExtras(livre, QStringLiteral("412,30"), QString());
        });
        respostas.responde(true);
        clica(d, "actNovoLivre");
        imprimeMensagens(respostas, "folha, lançamento livre corrigido");
        grava(*d, QDir(pasta).filePath(QStringLiteral("passo-folha-holerite-alterado.png")));
        // The confirmation is queued just before saving, which ends the payslip and lets the outer
        // click return.
        respostas.responde(true);
        clica(d, "actSalvar");
        imprimeMensagens(respostas, "folha, salvar");
    });
    // Returns once the whole sequence above has run and the payslip is closed, so the next picture
    // shows the month with its result.
    clica(folha, "btnAdicionarPagamento");
    imprimeMensagens(respostas, "folha, pagamento");
    gravou = grava(*folha, QDir(pasta).filePath(QStringLiteral("passo-folha-mes-pago.png"))) && gravou;
    clica(folha, "btnImprimirHolerite");
    imprimeMensagens(respostas, "folha, holerite");
    if (folha->previa())
        folha->previa()->savePdf(QDir(pasta).filePath(QStringLiteral("passo-folha-holerite.pdf")));
    // Destroyed before the form, as with the birthday report; null when nothing was printed.
    delete folha->previa();
    clicaAba(paginas, folha->findChild<QWidget*>(QStringLiteral("tabListagem")));
    gravou = grava(*folha, QDir(pasta).filePath(QStringLiteral("passo-folha-meses-pagos.png"))) && gravou;
    QTest::keyClick(folha, Qt::Key_Escape);
    // Records whether Esc closes this form; the window is deleted below in either case.
    if (folha->isVisible())
        std::printf("folha: Esc não fechou a janela\n");
    delete folha;
    return gravou;
}

// An occurrence on the record's "Ocorrências" page with an e-mail reminder, validated, then
// seen on the occurrence management form and on the calendar.
bool ocorrenciaDoColaborador(TfrmPrincipal& principal, const QString& pasta)
{
    platform::ui::MensagemScript respostas;
    bool gravou = true;
    QDialog* ficha = FormularioDoComando(QStringLiteral("actColaborador"))->fabrica(&principal);
    ficha->show();
    // The person hired over a year ago, chosen on the list.
    if (QWidget* lista = ficha->findChild<QWidget*>(QStringLiteral("tabLista"))) {
        // The grid is found by its type within the list page, so it must be the first of that type
        // there.
        if (auto* g = lista->findChild<platform::ui::Grid*>(); g && g->model()) {
            // Finds the person by the text shown in the name column, one exact match from the top.
            // The column is asked for by field name, so moving columns does not break the search.
            const QModelIndexList achados = g->model()->match(g->model()->index(0, g->dataSetModel()->columnOfField(QStringLiteral("Nome"))),
                                                               Qt::DisplayRole, QStringLiteral("Beatriz Camargo"), 1, Qt::MatchExactly);
            // The person must have been recorded by feriasDaColaboradora earlier in the walk.
            // Without a match no row is clicked and the steps continue on whoever is current.
            if (!achados.isEmpty())
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(achados.first()).center());
        }
    }
    clicaAba(ficha->findChild<QTabWidget*>(QStringLiteral("pgcPadrao")), ficha->findChild<QWidget*>(QStringLiteral("tabDetalhe")));
    auto* paginas = ficha->findChild<QTabWidget*>(QStringLiteral("pgcDetalhe"));
    clicaAba(paginas, ficha->findChild<QWidget*>(QStringLiteral("tabOcorrencia")));
    imprimeMensagens(respostas, "ocorrência, página");
    clica(ficha, "actNovaOcorrencia");
    // The new row's text cell is open: the title typed there.
    if (QAbstractItemView* g = grade(ficha, "grdOcorrencia")) {
        // The cell editor is a child of the grid's viewport and exists while a cell is being
        // edited. It has no name to pass to digita, so it is typed into directly.
        if (auto* editor = g->viewport()->findChild<QLineEdit*>(); editor && editor->isVisible()) {
            editor->setFocus();
            for (const QChar c : QStringLiteral("Atraso de 40 minutos na obra do Cambuí"))
                QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
            // Tab commits the text to the model and closes this editor; without it the title would
            // stay in the editor alone.
            QTest::keyClick(editor, Qt::Key_Tab);
        } else {
            std::printf("  (ocorrência nova sem a célula do título aberta)\n");
        }
    }
    gravou = grava(*ficha, QDir(pasta).filePath(QStringLiteral("passo-ocorrencia-nova.png"))) && gravou;
    if (auto* g = qobject_cast<platform::ui::Grid*>(grade(ficha, "grdOcorrencia"))) {
        const int coluna = g->dataSetModel()->columnOfField(QStringLiteral("ColaboradorOcorrenciaTipoID"));
        // Same row as the new occurrence, at the column of the type; opening the editor there by
        // code gives the list that a user gets by double click.
        const QModelIndex celula = g->model()->index(g->currentIndex().row(), coluna);
        g->setCurrentIndex(celula);
        g->edit(celula);
        if (auto* lista = g->viewport()->findChild<QComboBox*>(); lista && lista->isVisible()) {
            QStringList tipos;
            for (int i = 0; i < lista->count(); ++i)
                tipos << lista->itemText(i);
            std::printf("ocorrência: tipos %s\n", qPrintable(tipos.join(QStringLiteral(" | "))));
            // Takes the second type when there are two or more, the first when there is one, and
            // -1, no selection, when the list is empty.
            lista->setCurrentIndex(std::min(1, lista->count() - 1));
            QTest::keyClick(lista, Qt::Key_Tab);
        } else {
            std::printf("  (tipo de ocorrência sem lista)\n");
        }
    }
    clica(ficha, "cbAviseMeOcorrencia");
    // Typed after the reminder box is ticked, five days from today in day, month, year order.
    digita(ficha, "edtDataAvisoOcorrencia", platform::sys::Clock::today().addDays(5).toString(QStringLiteral("ddMMyyyy")));
    digita(ficha, "edtEmailAvisoOcorrencia", QStringLiteral("marta@esquadriashorizonte.com.br"));
    gravou = grava(*ficha, QDir(pasta).filePath(QStringLiteral("passo-ocorrencia-preenchida.png"))) && gravou;
    clica(ficha, "actSalvarOcorrencia");
    imprimeMensagens(respostas, "ocorrência, salvar");
    // Validation comes after saving and asks for confirmation, so the yes is queued between the
    // two.
    respostas.responde(true);
    clica(ficha, "actValidarOcorrencia");
    imprimeMensagens(respostas, "ocorrência, validar");
    gravou = grava(*ficha, QDir(pasta).filePath(QStringLiteral("passo-ocorrencia-validada.png"))) && gravou;
    delete ficha;

    QDialog* gestao = FormularioDoComando(QStringLiteral("actGestaoOcorrências"))->fabrica(&principal);
    gestao->show();
    imprimeMensagens(respostas, "ocorrência, gestão");
    gravou = grava(*gestao, QDir(pasta).filePath(QStringLiteral("passo-ocorrencia-gestao.png"))) && gravou;
    // The person of the occurrence, found by the search and opened with a double click.
    digita(gestao, "edtFiltro", QStringLiteral("Beatriz"));
    // The search text typed above has filtered the grid; with no result the double click is
    // skipped and the picture shows the empty list.
    if (QAbstractItemView* g = grade(gestao, "grdColaboradores"); g && g->model() && g->model()->rowCount() > 0) {
        std::printf("ocorrência, gestão: %d pessoa(s) na busca\n", g->model()->rowCount());
        escolheLinha(gestao, "grdColaboradores", 0);
        // A double click on the row already chosen opens that person's occurrences.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
    }
    imprimeMensagens(respostas, "ocorrência, gestão, detalhe");
    gravou = grava(*gestao, QDir(pasta).filePath(QStringLiteral("passo-ocorrencia-gestao-detalhe.png"))) && gravou;
    QTest::keyClick(gestao, Qt::Key_Escape);
    if (gestao->isVisible())
        std::printf("ocorrência: Esc não fechou a gestão\n");
    delete gestao;

    QDialog* calendario = FormularioDoComando(QStringLiteral("actCalendario"))->fabrica(&principal);
    calendario->show();
    gravou = grava(*calendario, QDir(pasta).filePath(QStringLiteral("passo-ocorrencia-calendario.png"))) && gravou;
    imprimeMensagens(respostas, "ocorrência, calendário");
    delete calendario;
    // Brings the occurrence into the main window's counters before the last picture.
    principal.AtualizarInformacoes();
    gravou = grava(principal, QDir(pasta).filePath(QStringLiteral("passo-ocorrencia-painel.png"))) && gravou;
    return gravou;
}

// The first road of a new customer: every form the ribbon opens, as a company that has just
// registered itself finds it after its first records (a branch, a person hired), drawn at the size it opens with on a
// 1280×720 screen: novo-<command>.png. The messages a form shows on its way are printed.
int percursoEmpresaNova(const QString& pasta, const QString& casa)
{
    platform::db::ConnectionParams principal;
    principal.file = casa + QStringLiteral("/percurso.db");
    platform::db::ConnectionParams site;
    site.file = QStringLiteral(":memory:");
    Tdm modulo(std::make_unique<platform::db::Database>(principal), std::make_unique<platform::db::Database>(site));
    cadastraEmpresaNova(modulo);
    // Has to come before any call to FormularioDoComando: the walk opens its forms through that
    // table.
    RegistraSubsistemas();
    PrincipalDemonstracao w;
    w.FormShow();
    w.setWindowState(Qt::WindowNoState);
    w.resize(1280, 690);
    w.show();
    bool gravou = grava(w, QDir(pasta).filePath(QStringLiteral("novo-principal.png")));
    // The order matters: the branch and first person come first, then the person hired over two
    // years ago, whom the occurrence steps search by name. As each step stands before the &&, it
    // runs even if an earlier picture failed.
    gravou = primeirosCadastros(w, pasta) && gravou;
    gravou = feriasDaColaboradora(w, pasta) && gravou;
    gravou = folhaDoMes(w, pasta) && gravou;
    gravou = ocorrenciaDoColaborador(w, pasta) && gravou;
    for (const Comando& c : TabelaComandos()) {
        // These commands are left out of the pictures, as are those below without a registered
        // form or a way to build it.
        if (c.opcoes & Opcao::SemEspera)
            continue;
        const QString acao = QString::fromUtf8(c.acao);
        const FormularioRegistrado* f = FormularioDoComando(acao);
        if (!f || !f->fabrica)
            continue;
        // A script for each form, so the messages printed at the end belong to that command alone.
        // Eight answers of no are queued, so that a form that asks on opening is declined and not
        // left waiting.
        platform::ui::MensagemScript respostas;
        for (int i = 0; i < 8; ++i)
            respostas.responde(false);
        // Stays null when the form fails while being built, and the loop goes on to the next
        // command after printing the failure.
        QDialog* janela = nullptr;
        try {
            janela = f->fabrica(&w);
        } catch (const std::exception& e) {
            std::printf("%s: erro ao abrir: %s\n", c.acao, e.what());
        } catch (...) {
            std::printf("%s: abertura interrompida\n", c.acao); // after a message, as the ribbon does
        }
        if (janela) {
            janela->show();
            // The command name passes through nomeArquivo and loses its capitals: "actColaborador"
            // gives novo-actcolaborador.png.
            gravou = grava(*janela, QDir(pasta).filePath(QStringLiteral("novo-%1.png").arg(nomeArquivo(acao)))) && gravou;
            janela->hide();
            // Deleted before the next command, so that forms do not pile up under the main window.
            delete janela;
        }
        for (const auto& m : respostas.mostradas())
            std::printf("%s: mensagem \"%s\" %s\n", c.acao, qPrintable(m.titulo), qPrintable(m.texto));
    }
    w.hide();
    return gravou ? 0 : 1;
}

} // namespace

// Chooses between three runs: with the word "novo" the walk of a new company, with a folder alone
// the README's picture, with sizes the demonstration company. Returns 0 when the pictures were
// saved, 1 when one failed and 2 when no folder was given.
int main(int argc, char* argv[])
{
    // Qt reads the platform when QApplication is built, so this and the screen file below must
    // come earlier. A platform already chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir casa;
    // Reads argv directly because QApplication, which would give the arguments as strings, does
    // not exist yet.
    if (argc > 2 && qstrcmp(argv[2], "novo") == 0 && qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) {
        // The walk of a new company sees a common laptop screen, not the platform's 800×800.
        QFile tela(casa.filePath(QStringLiteral("tela.json")));
        if (tela.open(QIODevice::WriteOnly)
            && tela.write(R"({"screens": [{"name": "Tela", "width": 1280, "height": 720}]})") > 0) {
            // Closing writes the buffered text to disk before Qt opens the file. If the file
            // cannot be written, the variable is left alone and the platform's own screen is used.
            tela.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(tela.fileName()));
        }
    }
    // Set before the application and any database exist, so that files go to the temporary folder
    // and not to the user's own.
    platform::sys::Paths::usePrivateFolders(casa.path());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kavelta"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The look the program applies at start-up, so the pictures show what users see.
    platform::ui::aplicaEstilo(Aplicacao::nomeEstilo());
    // Taken from QApplication, which has already removed the options Qt handles itself, so the
    // folder is at index 1.
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "uso: kv_capturas <pasta> [LARGURAxALTURA ...]\n");
        return 2;
    }
    const QString pasta = args.at(1);
    QDir().mkpath(pasta);
    QList<QSize> tamanhos;
    // "1280x720" gives 1280 by 720; a part that is missing or not a number gives 0. The word
    // "novo" thus becomes a size of 0 by 0, which has no effect because that run is chosen before
    // the sizes are used.
    for (const QString& t : args.mid(2)) {
        const QStringList p = t.split(QLatin1Char('x'));
        tamanhos << QSize(p.value(0).toInt(), p.value(1).toInt());
    }
    if (args.value(2) == QLatin1String("novo"))
        return percursoEmpresaNova(pasta, casa.path());
    if (tamanhos.isEmpty())
        return principalAposCadastro(pasta, casa.path());

    platform::db::ConnectionParams principal;
    principal.file = casa.filePath(QStringLiteral("demonstracao.db"));
    platform::db::ConnectionParams site;
    site.file = QStringLiteral(":memory:");
    Tdm modulo(std::make_unique<platform::db::Database>(principal), std::make_unique<platform::db::Database>(site));
    // This one goes first, as the other four write rows for the people it creates. The salaries
    // and the calendar also need its employment periods.
    preencheDemonstracao(modulo.sqlConnMSSQL());
    preencheSalarios(modulo.sqlConnMSSQL());
    const qint64 parcelaDemonstracao = preencheCalendario(modulo.sqlConnMSSQL());
    preencheTreinamentos(modulo.sqlConnMSSQL());
    const QList<qint64> desenvolvimento = preencheDesenvolvimento(modulo.sqlConnMSSQL());
    // The same keys that preencheDemonstracao wrote by hand. They are set before the main window
    // is built, which takes the user as logged in on their strength.
    modulo.EmpresaID = 1;
    modulo.UsuarioID = 1;
    modulo.GrupoAcessoID = 10;
    modulo.Email = QStringLiteral("ana@padariasaojoao.com.br");
    modulo.NomeFantasia = QStringLiteral("Padaria São João");
    modulo.NomeColaborador = QStringLiteral("Ana Souza");

    PrincipalDemonstracao w;
    w.FormShow();
    w.setWindowState(Qt::WindowNoState);
    // The main window is kept for all sizes; the other forms are built and deleted in each round,
    // so each starts fresh at its size.
    for (const QSize& tamanho : tamanhos) {
        w.resize(tamanho);
        w.show();
        QApplication::processEvents();
        // File names carry the width alone, so sizes such as 1280x720 and 1280x800 in one run
        // would write the same files; use a different width for each.
        const QString base = QStringLiteral("principal-%1").arg(tamanho.width());
        if (!grava(w, QDir(pasta).filePath(base + QStringLiteral(".png"))))
            return 1;
        // Remembered and restored after the loop, so that the first picture of the next size shows
        // the same ribbon page as that of the first size.
        const int atual = w.Ribbon1->currentPage();
        for (int i = 0; i < w.Ribbon1->pageCount(); ++i) {
            w.Ribbon1->setCurrentPage(i);
            const QString arquivo = base + QLatin1Char('-') + nomeArquivo(w.Ribbon1->pageCaption(i)) + QStringLiteral(".png");
            if (!grava(w, QDir(pasta).filePath(arquivo)))
                return 1;
        }
        w.Ribbon1->setCurrentPage(atual);

        // The employee record, as "Colaboradores" opens it.
        auto* colaboradores = new TfrmColaboradores(&w);
        colaboradores->setWindowState(Qt::WindowNoState);
        colaboradores->resize(tamanho);
        colaboradores->show();
        const QString nome = QStringLiteral("colaboradores-%1").arg(tamanho.width());
        if (!grava(*colaboradores, QDir(pasta).filePath(nome + QStringLiteral("-lista.png"))))
            return 1;
        colaboradores->DBGrid1DblClick(); // as a double click on the first person
        if (!grava(*colaboradores, QDir(pasta).filePath(nome + QStringLiteral("-detalhe.png"))))
            return 1;
        // The page "Gestão Financeira" on the person's employment periods.
        colaboradores->pgcDetalhe->setCurrentWidget(colaboradores->tabGestaoCusto);
        colaboradores->pgcGestaoCusto->setCurrentIndex(1);
        // Changing the page from code does not load its contents, so the form's own handler is
        // called by hand after the page is set. The same pair of steps recurs for the pages below.
        colaboradores->pgcDetalheChange();
        if (!grava(*colaboradores, QDir(pasta).filePath(nome + QStringLiteral("-financeiro.png"))))
            return 1;
        // The page "Ocorrências" of the same person.
        colaboradores->pgcDetalhe->setCurrentWidget(colaboradores->tabOcorrencia);
        colaboradores->pgcDetalheChange();
        if (!grava(*colaboradores, QDir(pasta).filePath(nome + QStringLiteral("-ocorrencias.png"))))
            return 1;
        colaboradores->hide();
        delete colaboradores;

        // The collective salary adjustment after a simulation of 5 %.
        auto* reajuste = new TfrmReajusteSalarial(&w);
        reajuste->resize(tamanho);
        reajuste->show();
        reajuste->findChild<QLineEdit*>(QStringLiteral("txtReajuste"))->setText(QStringLiteral("5"));
        {
            // The script lives in this block alone and answers the question that the simulation
            // asks. The action runs to its end within the block, so the picture is taken with the
            // results already in place.
            platform::ui::MensagemScript respostas;
            respostas.responde(true);
            reajuste->actSimularReajuste->trigger();
        }
        if (!grava(*reajuste, QDir(pasta).filePath(QStringLiteral("reajuste-%1.png").arg(tamanho.width()))))
            return 1;
        reajuste->hide();
        delete reajuste;

        // The month calendar, as "Calendário" opens it, once its cells have their heights.
        auto* calendario = new TfrmCalendario(&w);
        calendario->setWindowState(Qt::WindowNoState);
        calendario->resize(tamanho);
        calendario->show();
        QApplication::processEvents();
        // Calls the resize timer's handler at once instead of waiting for it. The events are
        // processed first because the handler needs the cells at their final size.
        calendario->tmrResizeTimer();
        if (!grava(*calendario, QDir(pasta).filePath(QStringLiteral("calendario-%1.png").arg(tamanho.width()))))
            return 1;
        calendario->hide();
        delete calendario;

        // The holiday register, as "&Feriados" opens it, and its classification dialog.
        auto* feriados = new TfrmFeriado(&w);
        feriados->resize(tamanho);
        feriados->show();
        const QString nomeFeriados = QStringLiteral("feriados-%1").arg(tamanho.width());
        if (!grava(*feriados, QDir(pasta).filePath(nomeFeriados + QStringLiteral(".png"))))
            return 1;
        // A child of the holiday register, so it is deleted before it further down.
        auto* classificar = new TfrmClassFeriados(feriados);
        classificar->resize(tamanho);
        classificar->show();
        classificar->cdsF.last();   // the municipal holiday: both grids in use
        if (!grava(*classificar, QDir(pasta).filePath(nomeFeriados + QStringLiteral("-classificar.png"))))
            return 1;
        delete classificar;
        delete feriados;

        // The benefits register on the benefits of a type, and a health plan's prices.
        auto* beneficios = new TfrmBeneficio(&w, false);
        // Three quarters of the width, 960 for 1280, as this form is drawn smaller than the main
        // window.
        beneficios->resize(tamanho.width() * 3 / 4, tamanho.height());
        beneficios->show();
        beneficios->pgcBeneficio->setCurrentWidget(beneficios->tabBeneficio);
        beneficios->pgcBeneficioChange();
        const QString arquivoBeneficios = QStringLiteral("beneficios-%1.png").arg(tamanho.width());
        if (!grava(*beneficios, QDir(pasta).filePath(arquivoBeneficios)))
            return 1;
        {
            // Lives on the stack with a form as its parent, so the block must end before that form
            // is deleted; the parent would otherwise delete an object that it does not own. The 4
            // is the key of the health plan.
            TfrmPlanoSaude plano(beneficios, 4);
            plano.show();
            if (!grava(plano, QDir(pasta).filePath(QStringLiteral("plano-saude-%1.png").arg(tamanho.width()))))
                return 1;
        }
        beneficios->hide();
        delete beneficios;

        // The trainings, as "&Treinamento" opens them: the list, a training's dates, the participants.
        auto* treinamentos = new TfrmGestaoTreinamento(&w);
        treinamentos->resize(tamanho);
        treinamentos->show();
        const QString nomeTreinamentos = QStringLiteral("treinamentos-%1").arg(tamanho.width());
        // Moves to training 2, the one that has dates, before the details page is opened.
        treinamentos->cdsTreinamento.locate(QStringLiteral("TreinamentoID"), 2);
        if (!grava(*treinamentos, QDir(pasta).filePath(nomeTreinamentos + QStringLiteral("-lista.png"))))
            return 1;
        treinamentos->pgcPrincipal->setCurrentWidget(treinamentos->tabDetalhes);
        treinamentos->pgcPrincipalChange();
        if (!grava(*treinamentos, QDir(pasta).filePath(nomeTreinamentos + QStringLiteral("-datas.png"))))
            return 1;
        // Back to the list to change the record, then to the details again, so that they are
        // loaded for training 1, which has the participants.
        treinamentos->pgcPrincipal->setCurrentWidget(treinamentos->tabLista);
        treinamentos->cdsTreinamento.locate(QStringLiteral("TreinamentoID"), 1);
        treinamentos->pgcPrincipal->setCurrentWidget(treinamentos->tabDetalhes);
        treinamentos->pgcPrincipalChange();
        treinamentos->pgcDetalhe->setCurrentWidget(treinamentos->tabColaboradoresInscritos);
        treinamentos->pgcDetalheChange();
        if (!grava(*treinamentos, QDir(pasta).filePath(nomeTreinamentos + QStringLiteral("-participantes.png"))))
            return 1;
        treinamentos->hide();
        delete treinamentos;

        // The team-development package on its three pages, and its third meeting.
        {
            platform::ui::MensagemScript respostas; // the days-left box of the meeting
            auto* pacotes = new TfrmDesenvolvimentoEquipesAdmin(&w);
            pacotes->resize(tamanho);
            pacotes->show();
            const QString nomePacotes = QStringLiteral("desenvolvimento-%1").arg(tamanho.width());
            // Here a failed picture does skip the ones after it, unlike in the walk, but control
            // still reaches the deletions below before returning 1.
            bool gravou = grava(*pacotes, QDir(pasta).filePath(nomePacotes + QStringLiteral("-lista.png")));
            pacotes->ControlaPagina1();
            gravou = gravou && grava(*pacotes, QDir(pasta).filePath(nomePacotes + QStringLiteral("-detalhes.png")));
            pacotes->pgcDesenvolvimento->setCurrentWidget(pacotes->tabEncontros);
            pacotes->pgcDesenvolvimentoChange();
            gravou = gravou && grava(*pacotes, QDir(pasta).filePath(nomePacotes + QStringLiteral("-encontros.png")));
            // The keys come from preencheDesenvolvimento: index 0 is the package, 2 and 3 its
            // second and third meetings, and the number 3 that follows is the third meeting's own
            // number.
            auto* encontro = new TfrmDesenvolvimentoEquipesEncontros(pacotes, int(desenvolvimento[0]), int(desenvolvimento[2]),
                                                                     int(desenvolvimento[3]), 3, false, true, false, true);
            encontro->resize(tamanho);
            encontro->show();
            gravou = gravou && grava(*encontro, QDir(pasta).filePath(QStringLiteral("encontro-%1.png").arg(tamanho.width())));
            encontro->vDeletar = true;
            encontro->close();
            delete encontro;
            pacotes->hide();
            delete pacotes;
            if (!gravou)
                return 1;
        }
    }
    {
        // The list of the busy day and the two detail windows a tile opens.
        const QDate hoje = platform::sys::Clock::today();
        // Must be the same day that preencheCalendario fills; another day would show an empty
        // list.
        const QDate doze(hoje.year(), hoje.month(), 12);
        // The birthday window gets person 2, who was born on a 12th, and the loan window the
        // instalment due that day.
        const std::pair<QDialog*, const char*> janelas[] = {
            {new TfrmCalendarioVerTudo(&w, doze), "calendario-dia.png"},
            {new TfrmCalendarioDetalheAniversario(&w, 2, 1, doze), "calendario-aniversario.png"},
            {new TfrmCalendarioDetalhesEmprestimo(&w, parcelaDemonstracao, doze), "calendario-emprestimo.png"}};
        for (const auto& [janela, arquivo] : janelas) {
            janela->show();
            const bool gravou = grava(*janela, QDir(pasta).filePath(QString::fromLatin1(arquivo)));
            janela->hide();
            delete janela;
            // Tested after the window has been deleted, so the result is kept in a variable first.
            if (!gravou)
                return 1;
        }
    }
    {
        // The company's own forms, as their ribbon commands open them.
        const std::pair<QDialog*, const char*> formularios[] = {{new TfrmEmpresa(&w), "empresa.png"},
                                                                {new TfrmEmpresaFilial(&w), "filiais.png"}};
        for (const auto& [formulario, arquivo] : formularios) {
            formulario->show();
            const bool gravou = grava(*formulario, QDir(pasta).filePath(QString::fromLatin1(arquivo)));
            formulario->hide();
            delete formulario;
            if (!gravou)
                return 1;
        }
    }
    if (args.size() > 2) {
        // The files of a training, as "&Gerenciar Arquivos" opens them, and a PDF of them in
        // the document viewer.
        QByteArray apostila;
        {
            // The PDF is written to memory. The enclosing block matters: painter, writer and
            // buffer are destroyed in that order at its end, and the document is complete in the
            // byte array from then on.
            QBuffer buffer(&apostila);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter pdf(&buffer);
            QPainter p(&pdf);
            QFont fonte = p.font();
            fonte.setPointSize(28);
            p.setFont(fonte);
            // Centred in the upper third of the page, so the text is in sight when the viewer
            // shows the top of the document.
            p.drawText(QRect(0, 0, pdf.width(), pdf.height() / 3), Qt::AlignCenter,
                       QStringLiteral("NR-35 — Trabalho em Altura\nApostila do participante"));
        }
        const QDateTime agora = platform::sys::Clock::local();
        InsereArquivo(dm->sqlConnMSSQL(), 1, 1, 1, QStringLiteral("Apostila NR-35.pdf"), apostila, agora);
        // 23552 bytes, 23 times 1024, of filler: this file is there for its row in the list and
        // its contents are never opened here.
        InsereArquivo(dm->sqlConnMSSQL(), 1, 1, 1, QStringLiteral("Lista de presença.xlsx"), QByteArray(23552, 'x'), agora);
        auto* gerenciador = new TfrmGerenciadorArquivos(&w, 1);
        gerenciador->show();
        const bool gravou = grava(*gerenciador, QDir(pasta).filePath(QStringLiteral("gerenciador-arquivos.png")));
        const QString copia = CaminhoTemporarioArquivo(QStringLiteral("Apostila NR-35.pdf"));
        // The viewer is given a path, not bytes, so the document is written to its temporary place
        // before the viewer is built.
        GravaArquivoPrivado(copia, apostila);
        auto* visualizador = new TfrmVisualizarArquivoPDF(gerenciador, copia, true);
        visualizador->Carrega();
        visualizador->show();
        // The PDF view draws its pages in the background.
        for (QElapsedTimer t; !t.isValid() || t.elapsed() < 800;) {
            // The first pass enters the loop because the timer has not started, and starts it
            // here; later passes go on until 800 ms have gone by.
            if (!t.isValid())
                t.start();
            // Handles events for up to 50 ms at a time, so pages drawn in the background can
            // arrive while the loop still checks its time.
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        const bool gravouVisualizador = grava(*visualizador, QDir(pasta).filePath(QStringLiteral("visualizador.png")));
        // The viewer is a child of the file manager and is deleted first; the other way round it
        // would already be gone. Both results are tested after the clean-up.
        delete visualizador;
        delete gerenciador;
        if (!gravou || !gravouVisualizador)
            return 1;
    }
    w.hide();
    return 0;
}
