/*
 * Puts dated rows straight into the test database and reads them back as calendar events through
 * CarregaEventos. Helpers that insert a parent row return its id, and the child helpers take that
 * id, so a loan comes before its instalments, a training before its sessions, and an exam or
 * occurrence type before its entries. The people come from the base fixture, and several helpers
 * update those people in place instead of adding rows. Both clocks are pinned from SetUp to
 * TearDown, so "today" is the same on any machine. Tests that open a modal dialog must queue
 * naJanelaModal before the call that blocks on it.
 */
#pragma once
// What the calendar tests share: the employee fixture (a session company with one branch, a
// twin company whose rows must never show) plus the dated rows of each kind of event, and
// clocks pinned to 10 March 2026.
#include "support/Colaboradores.h"

#include "core/calendario/uEventosCalendario.h"
#include "platform/sys/Clock.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kvtest {

// The helpers don't check that a person, type or loan belongs to the company passed with it. That
// lets a test build twin-company rows with the same calls, but a mismatched pair of ids goes in
// unnoticed.
class CalendarioTest : public ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        // Local and server clocks get the same instant, so code reading either one agrees on the
        // day. Expected ages and month titles in the tests are worked out from this date: a birth
        // in 1996 gives 30 in 2026.
        platform::sys::Clock::pinLocal(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        platform::sys::Clock::pinServer(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    }
    void TearDown() override
    {
        // The pinned clocks outlive the test object, so without this the next test in the process
        // would still run on 10 March 2026.
        platform::sys::Clock::unpin();
        ColaboradoresTest::TearDown();
    }

    // Overwrites the person's birth date, so a second call for the same person replaces the first.
    void nascimento(int pessoa, const QDate& data)
    {
        db().execute(QStringLiteral("update Colaborador set DataNascimento = :d where ColaboradorID = :c"), {{"d", data}, {"c", pessoa}});
    }

    // The person's open period's admission date.
    void admissao(int pessoa, const QDate& data)
    {
        // Closed periods keep their dates: someone rehired has older rows with DataRescisao filled
        // in, and those must not move. A person with no open period is left unchanged, without an
        // error.
        db().execute(QStringLiteral("update ColaboradorAdmissaoRescisao set DataAdmissao = :d where ColaboradorID = :c "
                                    "and DataRescisao is null"),
                     {{"d", data}, {"c", pessoa}});
    }

    // Looks the period up by the missing dismissal date, the same condition admissao uses, so both
    // act on the same row. It expects the person to have an open period.
    int periodoAberto(int pessoa)
    {
        return db().scalar(QStringLiteral("select ColaboradorAdmissaoRescisaoID from ColaboradorAdmissaoRescisao "
                                          "where ColaboradorID = :c and DataRescisao is null"),
                           {{"c", pessoa}})
            .toInt();
    }

    // A trial period hangs on the employment period and not on the person, so the open period is
    // looked up first. Closing that period before this call would leave nothing valid to attach
    // to.
    int experiencia(int pessoa, const QDate& inicio, const QDate& termino)
    {
        return int(db().insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisaoExp"), QStringLiteral("CARExperienciaID"),
                                          {{"ColaboradorAdmissaoRescisaoID", periodoAberto(pessoa)},
                                           {"DataInicio", inicio},
                                           {"DataTermino", termino}}));
    }

    // The company is stored on the loan itself, beside the person, so pass the person's own
    // company.
    int emprestimo(int empresa, int pessoa, const QString& titulo)
    {
        return int(db().insertReturningId(QStringLiteral("Emprestimo"), QStringLiteral("EmprestimoID"),
                                          {{"EmpresaID", empresa}, {"ColaboradorID", pessoa}, {"Titulo", titulo}}));
    }

    // valor is text with a dot for decimals, as in "1234.5", whatever the locale that later
    // displays it. Leaving out pagamento gives an instalment still to be paid.
    int parcela(int emprestimo, const QDate& vencimento, const QString& valor, const QDate& pagamento = {},
                const QString& descricao = QStringLiteral("Parcela 1/3"), const QString& obs = {})
    {
        // An invalid QDate stands for "not paid" and is turned into a null that still carries the
        // date type, so the column is bound as a null date and not as an untyped value.
        return int(db().insertReturningId(
            QStringLiteral("EmprestimoParcela"), QStringLiteral("EmprestimoParcelaID"),
            {{"EmprestimoID", emprestimo},
             {"Descricao", descricao},
             {"Valor", valor},
             {"DataVencimento", vencimento},
             {"DataPagamento", pagamento.isValid() ? QVariant(pagamento) : QVariant(QMetaType(QMetaType::QDate))},
             {"Obs", obs}}));
    }

    // A vacation portion from saida to the day before retorno.
    void ferias(int pessoa, const QDate& saida, const QDate& retorno)
    {
        // The acquisition year is made to end a year before departure. Leaving on 12 March 2026
        // gives 12 March 2024 to 11 March 2025, with DataSistema on 12 March 2025.
        const qint64 periodo = db().insertReturningId(QStringLiteral("ColaboradorFerias"), QStringLiteral("ColaboradorFeriasID"),
                                                      {{"ColaboradorID", pessoa},
                                                       {"PeriodoAquisitivoInicio", saida.addYears(-2)},
                                                       {"PeriodoAquisitivoFim", saida.addYears(-1).addDays(-1)},
                                                       {"DataSistema", saida.addYears(-1)}});
        // The granted days are the distance between departure and return, and the return day
        // itself is not vacation. Leaving on 12 March and returning on the 13th gives one day,
        // with the portion starting and ending on the 12th. The notice is dated 30 days before
        // departure and the payment two days before.
        db().insertReturningId(QStringLiteral("ColaboradorFeriasGozo"), QStringLiteral("ColaboradorFeriasGozoID"),
                               {{"ColaboradorFeriasID", periodo},
                                {"DiasAbonoPecuniario", 0},
                                {"AbonoPecuniario", 0},
                                {"DiasDescontar", 0},
                                {"DiasConceder", int(saida.daysTo(retorno))},
                                {"PeriodoGozoInicio", saida},
                                {"PeriodoGozoFim", retorno.addDays(-1)},
                                {"DataRetorno", retorno},
                                {"DataEmissao", saida.addDays(-30)},
                                {"DataPagamento", saida.addDays(-2)}});
    }

    // Each call adds a document row, so calling it twice for a person leaves two licences and not
    // an updated one.
    void cnh(int pessoa, const QDate& validade)
    {
        db().insertReturningId(QStringLiteral("ColaboradorDocumento"), QStringLiteral("ColaboradorDocumentoID"),
                               {{"ColaboradorID", pessoa}, {"CNHValidade", validade}});
    }

    // A career-plan step of MesFim months on the person.
    void etapa(int pessoa, int tituloDaEtapa, int mesFim, const QString& nome = QStringLiteral("Júnior"))
    {
        // The step starts at month 0 and ends at mesFim, so its length in months is mesFim itself.
        const qint64 id = db().insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                                 {{"TituloID", tituloDaEtapa}, {"Titulo", nome}, {"Mes", 0}, {"MesFim", mesFim}, {"Ordem", 2}});
        // A person points to a single step, so a later call moves the person to the new step and
        // leaves the earlier step's row in place.
        db().execute(QStringLiteral("update Colaborador set TituloPlanoCarreiraID = :t where ColaboradorID = :c"), {{"t", id}, {"c", pessoa}});
    }

    // Creates the training without any day: it has no date until sessao adds one.
    int treinamento(int empresa, const QString& titulo, const QList<int>& participantes)
    {
        const int id = int(db().insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                                  {{"EmpresaID", empresa}, {"Titulo", titulo}, {"Concluido", 0}}));
        // An empty list is valid and gives a training with no participants.
        for (int p : participantes)
            db().insertReturningId(QStringLiteral("TreinamentoColaborador"), QStringLiteral("TreinamentoColaboradorID"),
                                   {{"TreinamentoID", id}, {"ColaboradorID", p}});
        return id;
    }

    // One row per day, so a training over two days takes two calls. intervalo is the length of the
    // break, not the time it starts: QTime(0, 15) is a quarter of an hour.
    void sessao(int treinamento, const QDate& dia, const QTime& inicio, const QTime& termino, const QTime& intervalo)
    {
        db().insertReturningId(QStringLiteral("TreinamentoData"), QStringLiteral("TreinamentoDataID"),
                               {{"TreinamentoID", treinamento}, {"Data", dia}, {"Inicio", inicio}, {"Termino", termino},
                                {"Intervalo", intervalo}});
    }

    // Ano is derived from the date so that the two cannot disagree. Without estado and cidade
    // those columns are null. The note is built from the name, which lets a test predict the text
    // shown for the holiday.
    int feriado(int empresa, const QDate& dia, const QVariant& tipo, const QString& nome, const QVariant& estado = {},
                const QVariant& cidade = {})
    {
        return int(db().insertReturningId(QStringLiteral("Feriado"), QStringLiteral("FeriadoID"),
                                          {{"EmpresaID", empresa}, {"Feriado", nome}, {"Data", dia}, {"Ano", dia.year()},
                                           {"Obs", QStringLiteral("Observação de ") + nome}, {"Tipo", tipo},
                                           {"EstadoID", estado}, {"CidadeID", cidade}}));
    }

    // An exam type of the company with its validity, and one exam of a person.
    int tipoExame(int empresa, const QString& titulo, int dias)
    {
        return int(db().insertReturningId(QStringLiteral("MedicinaOcupacional"), QStringLiteral("MedicinaOcupacionalID"),
                                          {{"EmpresaID", empresa}, {"Titulo", titulo}, {"DiasValidade", dias}, {"MudaCargo", 0}}));
    }
    // Only the date the exam was taken is stored; the validity in days stays on the exam type.
    void exame(int tipo, int pessoa, const QDate& realizado)
    {
        db().insertReturningId(QStringLiteral("MedicinaOcupacionalExam"), QStringLiteral("MedicinaOcupacionalExamID"),
                               {{"MedicinaOcupacionalID", tipo}, {"ColaboradorID", pessoa}, {"DataRealizado", realizado}});
    }

    int tipoOcorrencia(int empresa, const QString& tipo)
    {
        return int(db().insertReturningId(QStringLiteral("ColaboradorOcorrenciaTipo"), QStringLiteral("ColaboradorOcorrenciaTipoID"),
                                          {{"EmpresaID", empresa}, {"Tipo", tipo}, {"Padrao", 0}}));
    }
    // The e-mail is built from the first word of the name in lower case, so "Beatriz Lima" gives
    // "beatriz.u" before the domain. Two users sharing a first name would get the same address.
    // Without pessoa the user is linked to no employee.
    int usuario(int empresa, const QString& nome, const QVariant& pessoa = {})
    {
        return int(db().insertReturningId(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"),
                                          {{"EmpresaID", empresa}, {"Nome", nome}, {"ColaboradorID", pessoa},
                                           {"Email", nome.section(QLatin1Char(' '), 0, 0).toLower() + QStringLiteral(".u@kavelta.com.br")},
                                           {"Ativo", 1}}));
    }
    // A valid aviso both sets the reminder flag and fills its date; without one the flag is 0 and
    // the date a typed null, so the two columns always agree. emails is stored as given, even when
    // there is no reminder.
    int ocorrencia(int pessoa, int tipo, const QDate& dia, const QString& titulo, const QVariant& usuarioID = {},
                   bool validado = false, const QDate& aviso = {}, const QString& emails = {})
    {
        return int(db().insertReturningId(
            QStringLiteral("ColaboradorOcorrencia"), QStringLiteral("ColaboradorOcorrenciaID"),
            {{"ColaboradorID", pessoa}, {"Ocorrencia", titulo}, {"ColaboradorOcorrenciaTipoID", tipo}, {"UsuarioID", usuarioID},
             {"DataOcorrencia", dia}, {"Validado", validado ? 1 : 0}, {"AviseMe", aviso.isValid() ? 1 : 0},
             {"DataAviso", aviso.isValid() ? QVariant(aviso) : QVariant(QMetaType(QMetaType::QDate))},
             {"EmailAviso", emails}, {"Obs", QStringLiteral("Obs de ") + titulo}}));
    }

    // Busy days of March 2026 in both companies: on the 12th, sixteen hired people of the head
    // office and the branch (names that only the Portuguese order sorts: accents, case) have
    // their birthday and company anniversary, a loan instalment, a vacation departure and a
    // driving licence expiry; on the 13th some of them return from vacation and have an
    // occurrence. The dismissed and the candidate share the birthday, as do the twin's people.
    void diasCheios()
    {
        // The literals are UTF-8 bytes, hence fromUtf8 when the person is created. A plain byte
        // order would put the accented and lower-case names in the wrong places.
        static const char* const nomes[] = {"Álvaro Souza", "ana clara", "Ana Beatriz", "Éder Lima", "edson Reis", "Ítalo Melo",
                                            "Igor Nunes", "Óscar Dias", "otávio Pires", "Úrsula Luz", "Ubirajara Sá", "Çelso Góis",
                                            "César Brito", "Zé Maria", "zuleica Rocha", "Ângela Faria"};
        for (int e : {empresa, gemea}) {
            const int f = e == empresa ? filial : filialGemea;
            const int tipo = tipoOcorrencia(e, QStringLiteral("Aviso"));
            int i = 0;
            for (const char* nome : nomes) {
                // Even positions go to the company itself and odd ones to its branch, eight people
                // each. The later conditions on i therefore also decide which side gets a row.
                const int p = criaPessoa(e, QString::fromUtf8(nome), i % 2 ? f : e);
                // Admission years run from 2010 to 2021 and then start again at 2010, all before
                // 2026, so each person completes between 5 and 16 years.
                periodo(e, p, QDate(2010 + i % 12, 3, 12), {});
                nascimento(p, QDate(1970 + i, 3, 12));
                // The titles repeat every three people, so several loans on the same day share a
                // title and the order among equals gets exercised too.
                parcela(emprestimo(e, p, QStringLiteral("Empréstimo %1").arg(i % 3)), QDate(2026, 3, 12), QStringLiteral("50"));
                // Even positions only, so these eight departures all belong to the head office.
                // Each is a one-day vacation whose return falls on the 13th.
                if (i % 2 == 0)
                    ferias(p, QDate(2026, 3, 12), QDate(2026, 3, 13));
                // Positions 0, 3, 6, 9, 12 and 15: three licences at the head office and three at
                // the branch.
                if (i % 3 == 0)
                    cnh(p, QDate(2026, 3, 12));
                // Positions 0, 4, 8 and 12, all at the head office and all also back from vacation
                // that day.
                if (i % 4 == 0)
                    ocorrencia(p, tipo, QDate(2026, 3, 13), QStringLiteral("Atraso"));
                if (i % 4 == 1)   // on a day the birthdays fill
                    ocorrencia(p, tipo, QDate(2026, 3, 12), QStringLiteral("Falta"));
                ++i;
            }
        }
        // These people already exist in the base fixture, so only their birth date changes.
        for (int p : {pessoas.carla, pessoas.eva, pessoasGemea.ana})
            nascimento(p, QDate(1980, 3, 12));
        // A dismissed person's and a candidate's occurrences count too.
        const int falta = tipoOcorrencia(empresa, QStringLiteral("Falta"));
        for (int p : {pessoas.carla, pessoas.eva})
            ocorrencia(p, falta, QDate(2026, 3, 12), QStringLiteral("Falta"));
    }

    static QSet<TipoEvento> todos()
    {
        const QList<TipoEvento> t = TodosTiposEvento();
        return QSet<TipoEvento>(t.begin(), t.end());
    }

    // An empty tipos means every type, so this helper cannot ask for no type at all. The company
    // is always the session's; a twin-company row in the result is therefore a leak.
    QList<EventoCalendario> eventos(const QDate& inicio, const QDate& fim, const QList<int>& filiais,
                                    QSet<TipoEvento> tipos = {}, bool nascidoNoDia = false)
    {
        FiltroEventos f;
        f.EmpresaID = empresa;
        f.Filiais = filiais;
        f.Inicio = inicio;
        f.Fim = fim;
        f.Tipos = tipos.isEmpty() ? todos() : tipos;
        f.Detalhes = true;
        f.NascidoNoDia = nascidoNoDia;
        return CarregaEventos(db(), f);
    }

    // Runs f on the modal dialog that the next call opens, once it is shown.
    static void naJanelaModal(std::function<void(QWidget*)> f)
    {
        // A modal call blocks its caller in an event loop of its own, so the work has to be queued
        // beforehand; the zero timer fires inside that loop. f is copied into the lambda because
        // this function has returned by then. ASSERT_NE leaves only the lambda: the test is marked
        // failed but goes on.
        QTimer::singleShot(0, qApp, [f] {
            QWidget* janela = QApplication::activeModalWidget();
            ASSERT_NE(janela, nullptr);
            // f has to close the dialog itself, or the call that opened it does not return.
            f(janela);
        });
    }
};

} // namespace kvtest
