#include "core/calendario/uEventosCalendario.h"

#include "core/Utils.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "platform/db/Database.h"

#include <QCollator>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <limits>

using platform::db::Database;
using platform::db::Params;

QList<TipoEvento> TodosTiposEvento()
{
    return {TipoEvento::Aniversario,   TipoEvento::AniversarioCasa, TipoEvento::PlanoCarreira, TipoEvento::Feriado,
            TipoEvento::Ocorrencia,    TipoEvento::Emprestimo,    TipoEvento::PeriodoExp,      TipoEvento::FeriasSaida,   TipoEvento::FeriasRetorno,
            TipoEvento::Exame,         TipoEvento::CNH,             TipoEvento::Treinamento};
}

QString TextoTempoDeCasa(int Anos)
{
    return Anos == 1 ? QStringLiteral("1 ano") : QString::number(Anos) + QStringLiteral(" anos");
}

QString TextoPeriodoExperiencia(int TemAcima, int TemAbaixo)
{
    if (TemAcima == 1)
        return QStringLiteral("1º Período");
    if (TemAbaixo == 1)
        return QStringLiteral("2º Período");
    return QStringLiteral("1º Período");
}

QString CondicaoFeriados(const QString& alias, const QString& empresas)
{
    return QStringLiteral("(%1.Tipo = 'N' or %1.Tipo is null "
                          "or (%1.Tipo = 'E' and %1.EstadoID in (select e.EstadoID from Empresa e where e.EmpresaID in (%2))) "
                          "or (%1.Tipo = 'M' and %1.CidadeID in (select e.CidadeID from Empresa e where e.EmpresaID in (%2))))")
        .arg(alias, empresas);
}

namespace {

// One read of the span: the SQL pieces every kind shares and the bound values.
class Leitura {
public:
    Leitura(Database& db, const FiltroEventos& f) : m_db(db), m_f(f)
    {
        m_params.insert(QStringLiteral(":EmpresaID"), f.EmpresaID);
        // Dates as their days: the exclusive upper bound also holds for a date stored with a time.
        m_params.insert(QStringLiteral(":Inicio"), f.Inicio);
        m_params.insert(QStringLiteral(":FimMais"), f.Fim.addDays(1));
        QStringList nomes;
        for (int i = 0; i < f.Filiais.size(); ++i) {
            const QString nome = QStringLiteral(":Filial%1").arg(i);
            nomes << nome;
            m_params.insert(nome, f.Filiais[i]);
        }
        if (!nomes.isEmpty())
            m_filial = QStringLiteral(" and coalesce(c.EmpresaIDFilial, c.EmpresaID) in (%1)").arg(nomes.join(QLatin1Char(',')));
        m_empresas = nomes.isEmpty() ? QStringLiteral(":EmpresaID") : nomes.join(QLatin1Char(','));
        if (f.Pessoas && !f.Detalhes && f.Pessoas->Serve(f.EmpresaID, f.Filiais))
            m_pessoas = f.Pessoas.get();
    }

    // The chosen people are known in memory: the kinds read only their rows' keys.
    bool comPessoas() const { return m_pessoas != nullptr; }
    const PessoasDoCalendario* pessoas() const { return m_pessoas; }
    // The chosen person of a row (hired when asked); null when the row's person is not shown.
    const PessoasDoCalendario::Pessoa* escolhida(qint64 id, bool contratado) const
    {
        const PessoasDoCalendario::Pessoa* p = m_pessoas->Procura(id);
        return p && (p->Contratado || !contratado) ? p : nullptr;
    }

    // The bound list of the chosen companies (the session company when none).
    const QString& empresas() const { return m_empresas; }

    // The person (alias c) belongs to a chosen branch; nothing when the whole company is asked.
    const QString& filial() const { return m_filial; }
    const FiltroEventos& filtro() const { return m_f; }
    bool noPeriodo(const QDate& d) const { return d.isValid() && d >= m_f.Inicio && d <= m_f.Fim; }

    QSqlQuery consulta(const QString& sql) { return m_db.query(sql, m_params); }
    QSqlQuery consulta(const QString& sql, const Params& mais)
    {
        Params p = m_params;
        for (auto it = mais.begin(); it != mais.end(); ++it)
            p.insert(it.key(), it.value());
        return m_db.query(sql, p);
    }
    Database& banco() { return m_db; }
    const platform::db::Dialect& dialeto() const { return m_db.dialect(); }

    void adiciona(EventoCalendario e) { m_eventos.append(std::move(e)); }
    // Counts an event of its day and says whether to make it: with FiltroEventos::PrimeirosPorDia,
    // a day whose first events are all of earlier kinds only needs its count (the kinds are
    // read in the order a day shows them, see novoTipo).
    bool guarda(const QDate& d)
    {
        ++m_totais[d];
        return m_f.PrimeirosPorDia <= 0 || m_antes.value(d) < m_f.PrimeirosPorDia;
    }
    // How many events of the kind being read a day can still show.
    int faltam(const QDate& d) const
    {
        return m_f.PrimeirosPorDia <= 0 ? std::numeric_limits<int>::max() : m_f.PrimeirosPorDia - m_antes.value(d);
    }
    // Counts events of a day that are not read (a day that shows none of them).
    void conta(const QDate& d, int n)
    {
        if (n > 0)
            m_totais[d] += n;
    }
    // The next kind starts: the events counted so far come before its own in every day.
    void novoTipo() { m_antes = m_totais; }
    // The database's counts per day serve this read: every person of the company is chosen
    // (what it counts per company is what the calendar counts) and a day shows only its
    // first events.
    bool contagensGuardadas() const { return m_pessoas && m_pessoas->TodaEmpresa() && m_f.PrimeirosPorDia > 0; }
    // With contagensGuardadas: the days whose first events are all of earlier kinds take the
    // kind's count from `tabela` (`Tipo` one of its kinds) and only the runs of other days
    // (first and last, both included) are read. Otherwise the whole span is one run.
    QList<std::pair<QDate, QDate>> diasAbertos(const QString& tabela, const QString& tipo)
    {
        // CalendarioDia is kept on SQLite only (see its migration): elsewhere its kinds read
        // every row of the span.
        const bool mantida = tabela != QLatin1String("CalendarioDia") || m_db.backend() == platform::db::Backend::SQLite;
        if (!contagensGuardadas() || !mantida)
            return {{m_f.Inicio, m_f.Fim}};
        QList<std::pair<QDate, QDate>> abertos;
        for (QDate d = m_f.Inicio; d <= m_f.Fim; d = d.addDays(1)) {
            if (faltam(d) <= 0)
                continue;
            if (!abertos.isEmpty() && abertos.last().second == d.addDays(-1))
                abertos.last().second = d;
            else
                abertos.append({d, d});
        }
        // The table and kind are this unit's own, never from outside.
        QSqlQuery q = consulta(QStringLiteral("select Data, Qtd from %1 where EmpresaID = :EmpresaID and Tipo = '%2' "
                                              "and Data >= :Inicio and Data < :FimMais")
                                   .arg(tabela, tipo));
        while (q.next())
            if (const QDate d = Database::toDate(q.value(0)); noPeriodo(d) && faltam(d) <= 0)
                conta(d, q.value(1).toInt());
        return abertos;
    }
    const QHash<QDate, int>& totais() const { return m_totais; }
    QList<EventoCalendario>& eventos() { return m_eventos; }

private:
    Database& m_db;
    const FiltroEventos& m_f;
    Params m_params;
    QString m_filial;
    QString m_empresas;
    const PessoasDoCalendario* m_pessoas = nullptr;
    QList<EventoCalendario> m_eventos;
    QHash<QDate, int> m_totais;   // the events of each day counted so far
    QHash<QDate, int> m_antes;    // those of the kinds before the one being read
};

// The hired people (alias c) of the employee record's rule, tested person by person: the
// kinds read only the people of their days.
const QString& contratado()
{
    static const QString sql = QStringLiteral(" and ")
        + CondicaoSituacao(SituacaoColaborador::Contratados, {.alias = QStringLiteral("c"), .porPessoa = true});
    return sql;
}

// The rows of a kind found by the month and day of a date column (birthdays, company
// anniversaries): one statement per key range of the span's days (Dialect::monthDayRanges),
// each reading its part of the anniversary index. `sql` holds "%1" for the key condition.
template <class Linha>
void porMesDia(Leitura& l, const QString& sql, const QString& coluna, Linha linha)
{
    const QString chave = l.dialeto().monthDayKey(coluna) + QStringLiteral(" between :ChaveDe and :ChaveAte");
    for (const auto& [primeira, ultima] : platform::db::Dialect::monthDayRanges(l.filtro().Inicio, l.filtro().Fim)) {
        QSqlQuery q = l.consulta(sql.arg(chave), {{QStringLiteral(":ChaveDe"), primeira}, {QStringLiteral(":ChaveAte"), ultima}});
        while (q.next())
            linha(q);
    }
}

// The same day and month in each year of the span (29 February only in leap years), after
// the year of the original date.
template <class Acao>
void aniversariosNoPeriodo(const Leitura& l, const QDate& origem, bool anoDeOrigem, Acao acao)
{
    for (int ano = l.filtro().Inicio.year(); ano <= l.filtro().Fim.year(); ++ano) {
        if (ano < origem.year() || (ano == origem.year() && !anoDeOrigem))
            continue;
        const QDate d(ano, origem.month(), origem.day());
        if (l.noPeriodo(d))
            acao(d);
    }
}

// Birthdays or company anniversaries of the chosen people kept in memory, by the day and
// month of each day of the span (29 February only in leap years), after the year of the date.
void aniversariosEmMemoria(Leitura& l, TipoEvento tipo)
{
    const bool nascimento = tipo == TipoEvento::Aniversario;
    const bool anoDeOrigem = nascimento && l.filtro().NascidoNoDia;
    for (QDate d = l.filtro().Inicio; d <= l.filtro().Fim; d = d.addDays(1)) {
        // In the day's order: the first ones that still show are made, the others counted.
        int faltam = l.faltam(d);
        for (const PessoasDoCalendario::Data& marca : nascimento ? l.pessoas()->Nascimentos(d) : l.pessoas()->Admissoes(d)) {
            if (marca.Origem.year() > d.year() || (marca.Origem.year() == d.year() && !anoDeOrigem) || !l.guarda(d) || faltam-- <= 0)
                continue;
            EventoCalendario e;
            e.Tipo = tipo;
            e.Data = d;
            e.Chave = e.ColaboradorID = marca.ColaboradorID;
            e.Nome = l.pessoas()->Procura(marca.ColaboradorID)->Nome;
            e.DataOrigem = marca.Origem;
            e.Anos = RetornaAnosEntreDatas(marca.Origem, d);
            e.Texto = nascimento ? QString::number(e.Anos) + QStringLiteral(" anos") : TextoTempoDeCasa(e.Anos);
            l.adiciona(std::move(e));
        }
    }
}

void aniversarios(Leitura& l)
{
    const bool memoria = l.comPessoas();
    if (memoria)
        return aniversariosEmMemoria(l, TipoEvento::Aniversario);
    porMesDia(l,
              QStringLiteral("select c.ColaboradorID, c.Nome, c.DataNascimento from Colaborador c "
                             "where c.EmpresaID = :EmpresaID and c.DataNascimento is not null and %1")
                  + (memoria ? QString() : contratado() + l.filial()),
              QStringLiteral("c.DataNascimento"), [&](const QSqlQuery& q) {
                  if (memoria && !l.escolhida(q.value(0).toLongLong(), true))
                      return;
                  const QDate nascimento = Database::toDate(q.value(2));
                  if (!nascimento.isValid())
                      return;
                  aniversariosNoPeriodo(l, nascimento, l.filtro().NascidoNoDia, [&](const QDate& d) {
                      if (!l.guarda(d))
                          return;
                      EventoCalendario e;
                      e.Tipo = TipoEvento::Aniversario;
                      e.Data = d;
                      e.Chave = e.ColaboradorID = q.value(0).toLongLong();
                      e.Nome = q.value(1).toString();
                      e.DataOrigem = nascimento;
                      e.Anos = RetornaAnosEntreDatas(nascimento, d);
                      e.Texto = QString::number(e.Anos) + QStringLiteral(" anos");
                      l.adiciona(std::move(e));
                  });
              });
}

void aniversariosCasa(Leitura& l)
{
    const bool memoria = l.comPessoas();
    if (memoria)
        return aniversariosEmMemoria(l, TipoEvento::AniversarioCasa);
    porMesDia(l,
              memoria ? QStringLiteral("select a.ColaboradorID, null, a.DataAdmissao from ColaboradorAdmissaoRescisao a "
                                       "where a.EmpresaID = :EmpresaID and a.DataRescisao is null "
                                       "and a.DataAdmissao is not null and %1")
                      : QStringLiteral("select c.ColaboradorID, c.Nome, a.DataAdmissao from ColaboradorAdmissaoRescisao a "
                                       "cross join Colaborador c where c.ColaboradorID = a.ColaboradorID "
                                       "and c.EmpresaID = :EmpresaID and a.EmpresaID = :EmpresaID and a.DataRescisao is null "
                                       "and a.DataAdmissao is not null and %1")
                          + l.filial(),
              QStringLiteral("a.DataAdmissao"), [&](const QSqlQuery& q) {
                  const PessoasDoCalendario::Pessoa* p = memoria ? l.escolhida(q.value(0).toLongLong(), false) : nullptr;
                  if (memoria && !p)
                      return;
                  const QDate admissao = Database::toDate(q.value(2));
                  if (!admissao.isValid())
                      return;
                  aniversariosNoPeriodo(l, admissao, false, [&](const QDate& d) {
                      if (!l.guarda(d))
                          return;
                      EventoCalendario e;
                      e.Tipo = TipoEvento::AniversarioCasa;
                      e.Data = d;
                      e.Chave = e.ColaboradorID = q.value(0).toLongLong();
                      e.Nome = p ? p->Nome : q.value(1).toString();
                      e.DataOrigem = admissao;
                      e.Anos = RetornaAnosEntreDatas(admissao, d);
                      e.Texto = TextoTempoDeCasa(e.Anos);
                      l.adiciona(std::move(e));
                  });
              });
}

void etapasLidas(Leitura& l, QSqlQuery& q, const QDate& de, const QDate& ate);

// Ends of career-plan steps: the admission date of the open period plus the step's MesFim
// months. Every person of the company, whatever branches are chosen. For each length of
// step only the admissions whose end can fall in the span are read (a range of the
// admissions' index, a few days wider for the months' different lengths).
void planoCarreira(Leitura& l)
{
    QList<int> meses;
    {
        QSqlQuery q = l.consulta(QStringLiteral("select distinct MesFim from TituloPlanoCarreira where MesFim is not null"));
        while (q.next())
            meses << q.value(0).toInt();
    }
    if (meses.isEmpty())
        return;
    QStringList partes;
    Params valores;
    for (int i = 0; i < meses.size(); ++i) {
        const QString n = QString::number(i);
        partes << QStringLiteral(
                      "select c.ColaboradorID, c.Nome, a.DataAdmissao, p.MesFim, p.Titulo, t.Titulo from ColaboradorAdmissaoRescisao a "
                      "cross join Colaborador c cross join TituloPlanoCarreira p cross join Titulo t "
                      "where c.ColaboradorID = a.ColaboradorID and p.TituloPlanoCarreiraID = c.TituloPlanoCarreiraID "
                      "and t.TituloID = p.TituloID and a.EmpresaID = :EmpresaID and c.EmpresaID = :EmpresaID "
                      "and a.DataAdmissao >= :PcDe%1 and a.DataAdmissao <= :PcAte%1 and a.DataRescisao is null and p.MesFim = :PcMes%1")
                      .arg(n);
        valores.insert(QStringLiteral(":PcMes") + n, meses[i]);
    }
    // With the people in memory: the open days' step ends only (see emprestimos).
    const auto abertos = l.comPessoas() ? l.diasAbertos(QStringLiteral("CalendarioDia"), QStringLiteral("C"))
                                        : QList<std::pair<QDate, QDate>>{{l.filtro().Inicio, l.filtro().Fim}};
    for (const auto& [de, ate] : abertos) {
        for (int i = 0; i < meses.size(); ++i) {
            const QString n = QString::number(i);
            valores.insert(QStringLiteral(":PcDe") + n, de.addMonths(-meses[i]).addDays(-4));
            valores.insert(QStringLiteral(":PcAte") + n, ate.addMonths(-meses[i]).addDays(4));
        }
        QSqlQuery q = l.consulta(partes.join(QStringLiteral(" union all ")), valores);
        etapasLidas(l, q, de, ate);
    }
}

// The step ends of a statement of planoCarreira that fall from `de` to `ate`.
void etapasLidas(Leitura& l, QSqlQuery& q, const QDate& de, const QDate& ate)
{
    while (q.next()) {
        const QDate admissao = Database::toDate(q.value(2));
        if (!admissao.isValid())
            continue;
        const QDate fim = admissao.addMonths(q.value(3).toInt());
        if (fim < de || fim > ate || !l.guarda(fim))
            continue;
        EventoCalendario e;
        e.Tipo = TipoEvento::PlanoCarreira;
        e.Data = fim;
        e.Chave = e.ColaboradorID = q.value(0).toLongLong();
        e.Nome = q.value(1).toString();
        e.DataOrigem = admissao;
        e.Titulo = q.value(5).toString() + QLatin1Char(' ') + q.value(4).toString();
        l.adiciona(std::move(e));
    }
}

void feriados(Leitura& l)
{
    QSqlQuery q = l.consulta(QStringLiteral(
        "select f.FeriadoID, f.Data, f.Feriado, f.Obs, f.Tipo from Feriado f "
        "where f.EmpresaID = :EmpresaID and f.Data >= :Inicio and f.Data < :FimMais and %1")
                                 .arg(CondicaoFeriados(QStringLiteral("f"), l.empresas())));
    while (q.next()) {
        if (!l.guarda(Database::toDate(q.value(1))))
            continue;
        EventoCalendario e;
        e.Tipo = TipoEvento::Feriado;
        e.Chave = q.value(0).toLongLong();
        e.Data = Database::toDate(q.value(1));
        e.Titulo = q.value(2).toString();
        e.Texto = q.value(3).toString();   // the note, shown by its hint and its click
        e.Campos.insert(QStringLiteral("Tipo"), q.value(4).toString());
        l.adiciona(std::move(e));
    }
}

// The responsible user of an occurrence: the nickname of the person linked to the user, else
// the first word of the user's name.
QString responsavel(const QVariant& apelido, const QVariant& nome)
{
    const QString a = apelido.toString().trimmed();
    return a.isEmpty() ? RetornaPrimeiroNome(nome.toString()) : a;
}

void ocorrenciasLidas(Leitura& l, QSqlQuery& q, bool memoria);

void ocorrencias(Leitura& l)
{
    // The type and the responsible user only for a day's list.
    const QString detalhes = l.filtro().Detalhes
        ? QStringLiteral(", t.Tipo, o.Validado, o.AviseMe, o.DataAviso, o.EmailAviso, o.Obs, cu.Apelido, u.Nome "
                         "from ColaboradorOcorrencia o cross join Colaborador c "
                         "left join ColaboradorOcorrenciaTipo t on t.ColaboradorOcorrenciaTipoID = o.ColaboradorOcorrenciaTipoID "
                         "left join Usuario u on u.UsuarioID = o.UsuarioID and u.EmpresaID = :EmpresaID "
                         "left join Colaborador cu on cu.ColaboradorID = u.ColaboradorID ")
        : QStringLiteral(" from ColaboradorOcorrencia o cross join Colaborador c ");
    // The span's occurrences by their date's index, each person read by key (or found among
    // the chosen people).
    const bool memoria = l.comPessoas();
    const QString deMemoria = QStringLiteral("select o.ColaboradorOcorrenciaID, o.DataOcorrencia, o.Ocorrencia, o.ColaboradorID, null "
                                             "from ColaboradorOcorrencia o "
                                             "where o.DataOcorrencia >= :OcDe and o.DataOcorrencia < :OcAte");
    // With every person of the company chosen, the occurrences the database counts per company
    // and day (PainelOcorrenciaDia, those of the company's people) are the calendar's: a day
    // whose first events are all of earlier kinds takes its count from there, and only the
    // other days' occurrences are read.
    if (memoria) {
        for (const auto& [de, ate] : l.diasAbertos(QStringLiteral("PainelOcorrenciaDia"), QStringLiteral("O"))) {
            QSqlQuery o = l.consulta(deMemoria, {{QStringLiteral(":OcDe"), de}, {QStringLiteral(":OcAte"), ate.addDays(1)}});
            ocorrenciasLidas(l, o, true);
        }
        return;
    }
    QSqlQuery q = l.consulta(QStringLiteral("select o.ColaboradorOcorrenciaID, o.DataOcorrencia, o.Ocorrencia, c.ColaboradorID, c.Nome")
                                       + detalhes
                                       + QStringLiteral("where c.ColaboradorID = o.ColaboradorID and c.EmpresaID = :EmpresaID "
                                                        "and o.DataOcorrencia >= :Inicio and o.DataOcorrencia < :FimMais")
                                       + l.filial());
    ocorrenciasLidas(l, q, false);
}

// The occurrences of a statement of ocorrencias (the person's name read, or found among the
// chosen people when `memoria`).
void ocorrenciasLidas(Leitura& l, QSqlQuery& q, bool memoria)
{
    while (q.next()) {
        const PessoasDoCalendario::Pessoa* p = memoria ? l.escolhida(q.value(3).toLongLong(), false) : nullptr;
        if (memoria && !p)
            continue;
        if (!l.guarda(Database::toDate(q.value(1))))
            continue;
        EventoCalendario e;
        e.Tipo = TipoEvento::Ocorrencia;
        e.Chave = q.value(0).toLongLong();
        e.Data = Database::toDate(q.value(1));
        e.Titulo = q.value(2).toString();
        e.ColaboradorID = q.value(3).toLongLong();
        e.Nome = p ? p->Nome : q.value(4).toString();
        if (l.filtro().Detalhes) {
            e.Campos.insert(QStringLiteral("Tipo"), q.value(5).toString());
            e.Campos.insert(QStringLiteral("Validado"), q.value(6).toInt() == 1);
            e.Campos.insert(QStringLiteral("AviseMe"), q.value(7).toInt() == 1);
            e.Campos.insert(QStringLiteral("DataAviso"), Database::toDate(q.value(8)));
            e.Campos.insert(QStringLiteral("EmailAviso"), q.value(9).toString());
            e.Campos.insert(QStringLiteral("Obs"), q.value(10).toString());
            e.Campos.insert(QStringLiteral("Responsavel"), q.value(12).isNull() ? QString() : responsavel(q.value(11), q.value(12)));
        }
        l.adiciona(std::move(e));
    }
}

void examesLidos(Leitura& l, QSqlQuery& q, const QList<int>& diasDoTipo, const QStringList& tituloDoTipo);

// Exams whose validity ends in the span: DataRealizado + the type's DiasValidade days. For
// each type of the company with a validity, the exams done DiasValidade days before the
// span's days: a range of the index (type, DataRealizado).
void exames(Leitura& l)
{
    QStringList partes;
    Params valores;
    // With the people in memory each row says only which type (part of the union) it is of:
    // the type's validity and title are known here, not read again per exam.
    QList<int> diasDoTipo;
    QStringList tituloDoTipo;
    {
        QSqlQuery t = l.consulta(QStringLiteral("select MedicinaOcupacionalID, DiasValidade, Titulo from MedicinaOcupacional "
                                                "where EmpresaID = :EmpresaID and DiasValidade > 0"));
        for (int i = 0; t.next(); ++i) {
            const QString n = QString::number(i);
            const int dias = t.value(1).toInt();
            diasDoTipo << dias;
            tituloDoTipo << t.value(2).toString();
            partes << (l.comPessoas()
                           ? QStringLiteral("select x.MedicinaOcupacionalExamID, x.DataRealizado, %1, null, x.ColaboradorID, null "
                                            "from MedicinaOcupacionalExam x "
                                            "where x.MedicinaOcupacionalID = :ExTipo%1 and x.DataRealizado >= :ExDe%1 and x.DataRealizado < :ExAte%1")
                                 .arg(n)
                           : QStringLiteral(
                                 "select x.MedicinaOcupacionalExamID, x.DataRealizado, m.DiasValidade, m.Titulo, c.ColaboradorID, c.Nome "
                                 "from MedicinaOcupacionalExam x cross join MedicinaOcupacional m cross join Colaborador c "
                                 "where m.MedicinaOcupacionalID = x.MedicinaOcupacionalID and c.ColaboradorID = x.ColaboradorID "
                                 "and x.MedicinaOcupacionalID = :ExTipo%1 and x.DataRealizado >= :ExDe%1 and x.DataRealizado < :ExAte%1 "
                                 "and c.EmpresaID = :EmpresaID")
                                     .arg(n)
                                 + l.filial());
            valores.insert(QStringLiteral(":ExTipo") + n, t.value(0));
        }
    }
    if (partes.isEmpty())
        return;
    // With the people in memory: the open days' exams only (see emprestimos).
    const auto abertos = l.comPessoas() ? l.diasAbertos(QStringLiteral("CalendarioDia"), QStringLiteral("X"))
                                        : QList<std::pair<QDate, QDate>>{{l.filtro().Inicio, l.filtro().Fim}};
    for (const auto& [de, ate] : abertos) {
        for (int i = 0; i < diasDoTipo.size(); ++i) {
            const QString n = QString::number(i);
            valores.insert(QStringLiteral(":ExDe") + n, de.addDays(-diasDoTipo[i]));
            valores.insert(QStringLiteral(":ExAte") + n, ate.addDays(1 - diasDoTipo[i]));
        }
        QSqlQuery q = l.consulta(partes.join(QStringLiteral(" union all ")), valores);
        examesLidos(l, q, diasDoTipo, tituloDoTipo);
    }
}

// The exams of a statement of exames.
void examesLidos(Leitura& l, QSqlQuery& q, const QList<int>& diasDoTipo, const QStringList& tituloDoTipo)
{
    while (q.next()) {
        const PessoasDoCalendario::Pessoa* p = l.comPessoas() ? l.escolhida(q.value(4).toLongLong(), false) : nullptr;
        if (l.comPessoas() && !p)
            continue;
        const int tipo = l.comPessoas() ? q.value(2).toInt() : -1;
        const QDate realizado = Database::toDate(q.value(1));
        const QDate vencimento = realizado.addDays(tipo >= 0 ? diasDoTipo[tipo] : q.value(2).toInt());
        if (!l.noPeriodo(vencimento) || !l.guarda(vencimento))
            continue;
        EventoCalendario e;
        e.Tipo = TipoEvento::Exame;
        e.Chave = q.value(0).toLongLong();
        e.Data = vencimento;
        e.DataOrigem = realizado;
        e.Titulo = e.Texto = tipo >= 0 ? tituloDoTipo[tipo] : q.value(3).toString();
        e.ColaboradorID = q.value(4).toLongLong();
        e.Nome = p ? p->Nome : q.value(5).toString();
        l.adiciona(std::move(e));
    }
}

QString hora(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QTime t = v.typeId() == QMetaType::QTime ? v.toTime() : QTime::fromString(v.toString().left(8), QStringLiteral("HH:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : v.toString();
}

// The days of the company's trainings, each with its training's title and participants.
void treinamentos(Leitura& l)
{
    QSqlQuery q = l.consulta(QStringLiteral(
        "select d.TreinamentoDataID, d.Data, d.Inicio, d.Termino, d.Intervalo, t.Titulo, "
        "(select count(*) from TreinamentoColaborador p where p.TreinamentoID = t.TreinamentoID) "
        "from TreinamentoData d join Treinamento t on t.TreinamentoID = d.TreinamentoID "
        "where t.EmpresaID = :EmpresaID and d.Data >= :Inicio and d.Data < :FimMais"));
    while (q.next()) {
        if (!l.guarda(Database::toDate(q.value(1))))
            continue;
        EventoCalendario e;
        e.Tipo = TipoEvento::Treinamento;
        e.Chave = q.value(0).toLongLong();
        e.Data = Database::toDate(q.value(1));
        e.Titulo = q.value(5).toString();
        e.Campos.insert(QStringLiteral("Inicio"), hora(q.value(2)));
        e.Campos.insert(QStringLiteral("Termino"), hora(q.value(3)));
        e.Campos.insert(QStringLiteral("Intervalo"), hora(q.value(4)));
        e.Campos.insert(QStringLiteral("TotalParticipantes"), q.value(6).toInt());
        l.adiciona(std::move(e));
    }
}

void emprestimosLidos(Leitura& l, QSqlQuery& q, bool memoria);

void emprestimos(Leitura& l)
{
    // With the people in memory: the open days' instalments only (the others are counted by
    // the database per company and day when every person is chosen, see Leitura::diasAbertos).
    if (l.comPessoas()) {
        for (const auto& [de, ate] : l.diasAbertos(QStringLiteral("CalendarioDia"), QStringLiteral("E"))) {
            QSqlQuery q = l.consulta(QStringLiteral("select p.EmprestimoParcelaID, p.DataVencimento, e.Titulo, e.ColaboradorID, null "
                                                    "from EmprestimoParcela p cross join Emprestimo e "
                                                    "where e.EmprestimoID = p.EmprestimoID and e.EmpresaID = :EmpresaID "
                                                    "and p.DataVencimento >= :De and p.DataVencimento < :Ate"),
                                     {{QStringLiteral(":De"), de}, {QStringLiteral(":Ate"), ate.addDays(1)}});
            emprestimosLidos(l, q, true);
        }
        return;
    }
    QSqlQuery q = l.consulta(
        QStringLiteral("select p.EmprestimoParcelaID, p.DataVencimento, e.Titulo, c.ColaboradorID, c.Nome, "
                       "p.Descricao, p.Valor, p.DataPagamento, p.Obs from EmprestimoParcela p "
                       "cross join Emprestimo e cross join Colaborador c "
                       "where e.EmprestimoID = p.EmprestimoID and c.ColaboradorID = e.ColaboradorID "
                       "and e.EmpresaID = :EmpresaID and c.EmpresaID = :EmpresaID "
                       "and p.DataVencimento >= :Inicio and p.DataVencimento < :FimMais")
        + l.filial());
    emprestimosLidos(l, q, false);
}

// The instalments of a statement of emprestimos (the person's name read, or found among the
// chosen people when `memoria`).
void emprestimosLidos(Leitura& l, QSqlQuery& q, bool memoria)
{
    while (q.next()) {
        const PessoasDoCalendario::Pessoa* pessoa = memoria ? l.escolhida(q.value(3).toLongLong(), false) : nullptr;
        if (memoria && !pessoa)
            continue;
        if (!l.guarda(Database::toDate(q.value(1))))
            continue;
        EventoCalendario e;
        e.Tipo = TipoEvento::Emprestimo;
        e.Data = Database::toDate(q.value(1));
        e.Chave = q.value(0).toLongLong();
        e.Titulo = q.value(2).toString();
        e.ColaboradorID = q.value(3).toLongLong();
        e.Nome = pessoa ? pessoa->Nome : q.value(4).toString();
        if (l.filtro().Detalhes) {
            e.Campos.insert(QStringLiteral("Descricao"), q.value(5).toString());
            e.Campos.insert(QStringLiteral("Valor"), q.value(6));
            e.Campos.insert(QStringLiteral("DataPagamento"), Database::toDate(q.value(7)));
            e.Campos.insert(QStringLiteral("Obs"), q.value(8).toString());
        }
        l.adiciona(std::move(e));
    }
}

void periodosExperienciaLidos(Leitura& l, QSqlQuery& q, bool memoria);

void periodosExperiencia(Leitura& l)
{
    // The span's trial periods by their end's index; the other trial periods of the same
    // employment period, joined, say which of them this one is.
    if (l.comPessoas()) {
        // The open days' only (see emprestimos).
        for (const auto& [de, ate] : l.diasAbertos(QStringLiteral("CalendarioDia"), QStringLiteral("P"))) {
            QSqlQuery q = l.consulta(QStringLiteral(
                                         "select x.CARExperienciaID, x.DataInicio, x.DataTermino, a.ColaboradorID, null, "
                                         "sum(case when y.DataTermino > x.DataTermino then 1 else 0 end), "
                                         "sum(case when y.DataTermino < x.DataTermino then 1 else 0 end) "
                                         "from ColaboradorAdmissaoRescisaoExp x cross join ColaboradorAdmissaoRescisao a "
                                         "left join ColaboradorAdmissaoRescisaoExp y on y.ColaboradorAdmissaoRescisaoID = x.ColaboradorAdmissaoRescisaoID "
                                         "where a.ColaboradorAdmissaoRescisaoID = x.ColaboradorAdmissaoRescisaoID "
                                         "and a.EmpresaID = :EmpresaID and a.DataRescisao is null "
                                         "and x.DataTermino >= :De and x.DataTermino < :Ate "
                                         "group by x.CARExperienciaID, x.DataInicio, x.DataTermino, a.ColaboradorID"),
                                     {{QStringLiteral(":De"), de}, {QStringLiteral(":Ate"), ate.addDays(1)}});
            periodosExperienciaLidos(l, q, true);
        }
        return;
    }
    QSqlQuery q = l.consulta(
        QStringLiteral(
            "select x.CARExperienciaID, x.DataInicio, x.DataTermino, c.ColaboradorID, c.Nome, "
            "sum(case when y.DataTermino > x.DataTermino then 1 else 0 end), "
            "sum(case when y.DataTermino < x.DataTermino then 1 else 0 end) "
            "from ColaboradorAdmissaoRescisaoExp x "
            "cross join ColaboradorAdmissaoRescisao a cross join Colaborador c "
            "left join ColaboradorAdmissaoRescisaoExp y on y.ColaboradorAdmissaoRescisaoID = x.ColaboradorAdmissaoRescisaoID "
            "where a.ColaboradorAdmissaoRescisaoID = x.ColaboradorAdmissaoRescisaoID and c.ColaboradorID = a.ColaboradorID "
            "and a.EmpresaID = :EmpresaID and c.EmpresaID = :EmpresaID and a.DataRescisao is null "
            "and x.DataTermino >= :Inicio and x.DataTermino < :FimMais")
        + l.filial() + QStringLiteral(" group by x.CARExperienciaID, x.DataInicio, x.DataTermino, c.ColaboradorID, c.Nome"));
    periodosExperienciaLidos(l, q, false);
}

// The trial periods of a statement of periodosExperiencia.
void periodosExperienciaLidos(Leitura& l, QSqlQuery& q, bool memoria)
{
    while (q.next()) {
        const PessoasDoCalendario::Pessoa* p = memoria ? l.escolhida(q.value(3).toLongLong(), false) : nullptr;
        if (memoria && !p)
            continue;
        if (!l.guarda(Database::toDate(q.value(2))))
            continue;
        EventoCalendario e;
        e.Tipo = TipoEvento::PeriodoExp;
        e.Chave = q.value(0).toLongLong();
        e.DataOrigem = Database::toDate(q.value(1));
        e.Data = Database::toDate(q.value(2));
        e.ColaboradorID = q.value(3).toLongLong();
        e.Nome = p ? p->Nome : q.value(4).toString();
        e.Texto = TextoPeriodoExperiencia(q.value(5).toInt(), q.value(6).toInt());
        l.adiciona(std::move(e));
    }
}

// Departures (PeriodoGozoInicio) or returns (DataRetorno) of vacation portions.
void feriasLidas(Leitura& l, QSqlQuery& q, TipoEvento tipo, bool memoria);

void ferias(Leitura& l, TipoEvento tipo)
{
    const bool saida = tipo == TipoEvento::FeriasSaida;
    // The column is chosen here, never from outside.
    const QString coluna = saida ? QStringLiteral("g.PeriodoGozoInicio") : QStringLiteral("g.DataRetorno");
    // With the people in memory: the open days' portions only (see emprestimos).
    if (l.comPessoas()) {
        for (const auto& [de, ate] : l.diasAbertos(QStringLiteral("CalendarioDia"), saida ? QStringLiteral("S") : QStringLiteral("R"))) {
            QSqlQuery q = l.consulta(QStringLiteral("select g.ColaboradorFeriasGozoID, %1, f.ColaboradorID, null "
                                                    "from ColaboradorFeriasGozo g cross join ColaboradorFerias f "
                                                    "where f.ColaboradorFeriasID = g.ColaboradorFeriasID "
                                                    "and %1 >= :De and %1 < :Ate")
                                         .arg(coluna),
                                     {{QStringLiteral(":De"), de}, {QStringLiteral(":Ate"), ate.addDays(1)}});
            feriasLidas(l, q, tipo, true);
        }
        return;
    }
    QSqlQuery q = l.consulta(QStringLiteral("select g.ColaboradorFeriasGozoID, %1, c.ColaboradorID, c.Nome "
                                            "from ColaboradorFeriasGozo g cross join ColaboradorFerias f cross join Colaborador c "
                                            "where f.ColaboradorFeriasID = g.ColaboradorFeriasID and c.ColaboradorID = f.ColaboradorID "
                                            "and c.EmpresaID = :EmpresaID and %1 >= :Inicio and %1 < :FimMais")
                                 .arg(coluna)
                             + l.filial());
    feriasLidas(l, q, tipo, false);
}

// The portions of a statement of ferias.
void feriasLidas(Leitura& l, QSqlQuery& q, TipoEvento tipo, bool memoria)
{
    const bool saida = tipo == TipoEvento::FeriasSaida;
    while (q.next()) {
        const PessoasDoCalendario::Pessoa* p = memoria ? l.escolhida(q.value(2).toLongLong(), false) : nullptr;
        if (memoria && !p)
            continue;
        if (!l.guarda(Database::toDate(q.value(1))))
            continue;
        EventoCalendario e;
        e.Tipo = tipo;
        e.Chave = q.value(0).toLongLong();
        e.Data = Database::toDate(q.value(1));
        e.ColaboradorID = q.value(2).toLongLong();
        e.Nome = p ? p->Nome : q.value(3).toString();
        e.Texto = saida ? QStringLiteral("Saída Férias") : QStringLiteral("Retorno Férias");
        l.adiciona(std::move(e));
    }
}

void cnh(Leitura& l)
{
    const bool memoria = l.comPessoas();
    QSqlQuery q = memoria ? l.consulta(QStringLiteral("select d.ColaboradorDocumentoID, d.CNHValidade, d.ColaboradorID, null "
                                                      "from ColaboradorDocumento d "
                                                      "where d.CNHValidade >= :Inicio and d.CNHValidade < :FimMais"))
                          : l.consulta(QStringLiteral("select d.ColaboradorDocumentoID, d.CNHValidade, c.ColaboradorID, c.Nome "
                                            "from ColaboradorDocumento d cross join Colaborador c "
                                            "where c.ColaboradorID = d.ColaboradorID and c.EmpresaID = :EmpresaID "
                                            "and d.CNHValidade >= :Inicio and d.CNHValidade < :FimMais")
                             + contratado() + l.filial());
    while (q.next()) {
        const PessoasDoCalendario::Pessoa* p = memoria ? l.escolhida(q.value(2).toLongLong(), true) : nullptr;
        if (memoria && !p)
            continue;
        if (!l.guarda(Database::toDate(q.value(1))))
            continue;
        EventoCalendario e;
        e.Tipo = TipoEvento::CNH;
        e.Chave = q.value(0).toLongLong();
        e.Data = Database::toDate(q.value(1));
        e.ColaboradorID = q.value(2).toLongLong();
        e.Nome = p ? p->Nome : q.value(3).toString();
        l.adiciona(std::move(e));
    }
}

} // namespace

QList<EventoCalendario> CarregaEventos(Database& db, const FiltroEventos& Filtro, QHash<QDate, int>* TotaisPorDia)
{
    if (TotaisPorDia)
        TotaisPorDia->clear();
    if (!Filtro.Inicio.isValid() || !Filtro.Fim.isValid() || Filtro.Fim < Filtro.Inicio)
        return {};
    Leitura l(db, Filtro);
    for (TipoEvento t : TodosTiposEvento()) {
        if (!Filtro.Tipos.contains(t))
            continue;
        l.novoTipo();
        switch (t) {
        case TipoEvento::Aniversario: aniversarios(l); break;
        case TipoEvento::AniversarioCasa: aniversariosCasa(l); break;
        case TipoEvento::PlanoCarreira: planoCarreira(l); break;
        case TipoEvento::Emprestimo: emprestimos(l); break;
        case TipoEvento::PeriodoExp: periodosExperiencia(l); break;
        case TipoEvento::FeriasSaida:
        case TipoEvento::FeriasRetorno: ferias(l, t); break;
        case TipoEvento::CNH: cnh(l); break;
        case TipoEvento::Feriado: feriados(l); break;
        case TipoEvento::Ocorrencia: ocorrencias(l); break;
        case TipoEvento::Exame: exames(l); break;
        case TipoEvento::Treinamento: treinamentos(l); break;
        }
    }
    QList<EventoCalendario>& eventos = l.eventos();
    // By day, then kind, then name in Portuguese order, then title, then key (so the order
    // never depends on the backend). The collation keys are made once per distinct text: a
    // person shows in several kinds, an exam type's title on every exam of it, and most kinds
    // have no title. With the chosen people kept, their keys are kept with them for the next
    // months.
    PessoasDoCalendario::ChavesDeOrdem avulsas;
    PessoasDoCalendario::ChavesDeOrdem& guardadas = l.pessoas() ? l.pessoas()->Ordem() : avulsas;
    const auto chave = [&](const QString& texto) { return guardadas.Chave(texto); };
    std::vector<int> nomes, titulos;
    nomes.reserve(size_t(eventos.size()));
    titulos.reserve(size_t(eventos.size()));
    for (const EventoCalendario& e : std::as_const(eventos)) {
        nomes.push_back(chave(e.Nome));
        titulos.push_back(chave(e.Titulo));
    }
    const auto compara = [&guardadas](int a, int b) { return guardadas.Compara(a, b); };
    std::vector<int> ordem(size_t(eventos.size()));
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = int(i);
    std::sort(ordem.begin(), ordem.end(), [&](int x, int y) {
        const EventoCalendario& a = eventos[x];
        const EventoCalendario& b = eventos[y];
        if (a.Data != b.Data)
            return a.Data < b.Data;
        if (a.Tipo != b.Tipo)
            return int(a.Tipo) < int(b.Tipo);
        if (const int c = compara(nomes[size_t(x)], nomes[size_t(y)]); c != 0)
            return c < 0;
        if (const int c = compara(titulos[size_t(x)], titulos[size_t(y)]); c != 0)
            return c < 0;
        return a.Chave < b.Chave;
    });
    QList<EventoCalendario> ordenados;
    ordenados.reserve(eventos.size());
    // With a limit, a day keeps its first events only (those made of a day's last kind read
    // may be more than it needs).
    int doDia = 0;
    for (int i : ordem) {
        if (!ordenados.isEmpty() && ordenados.constLast().Data != eventos[i].Data)
            doDia = 0;
        if (Filtro.PrimeirosPorDia > 0 && doDia >= Filtro.PrimeirosPorDia)
            continue;
        ++doDia;
        ordenados.append(std::move(eventos[i]));
    }
    if (TotaisPorDia)
        *TotaisPorDia = l.totais();
    return ordenados;
}

EventosPorDia AgrupaPorDia(QList<EventoCalendario>&& Eventos)
{
    EventosPorDia dias;
    for (EventoCalendario& e : Eventos)
        dias[e.Data].append(std::move(e));
    return dias;
}

int PessoasDoCalendario::ChavesDeOrdem::Chave(const QString& Texto)
{
    const auto it = Indice.constFind(Texto);
    if (it != Indice.cend())
        return it.value();
    if (!m_colador) {
        m_colador = std::make_unique<QCollator>(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_colador->setCaseSensitivity(Qt::CaseInsensitive);
    }
    Chaves.push_back(m_colador->sortKey(Texto));
    const int i = int(Chaves.size()) - 1;
    Indice.insert(Texto, i);
    return i;
}

const std::vector<PessoasDoCalendario::Data>& PessoasDoCalendario::ordena(Datas& datas) const
{
    if (!datas.Ordenada) {
        // As CarregaEventos orders a day's events of one kind: name, then key (no title).
        std::vector<std::pair<int, Data>> porNome;
        porNome.reserve(datas.Lista.size());
        for (const Data& d : datas.Lista)
            porNome.push_back({m_ordem.Chave(m_pessoas.value(d.ColaboradorID).Nome), d});
        std::sort(porNome.begin(), porNome.end(), [this](const auto& a, const auto& b) {
            if (const int c = m_ordem.Compara(a.first, b.first); c != 0)
                return c < 0;
            if (a.second.ColaboradorID != b.second.ColaboradorID)
                return a.second.ColaboradorID < b.second.ColaboradorID;
            return a.second.Origem < b.second.Origem;
        });
        for (size_t i = 0; i < porNome.size(); ++i)
            datas.Lista[i] = porNome[i].second;
        datas.Ordenada = true;
    }
    return datas.Lista;
}

std::shared_ptr<const PessoasDoCalendario> PessoasDoCalendario::Carrega(Database& db, int EmpresaID, const QList<int>& Filiais)
{
    auto r = std::make_shared<PessoasDoCalendario>();
    r->m_empresa = EmpresaID;
    r->m_filiais = Filiais;
    // Every person of the company with the branch (coalesce(EmpresaIDFilial, EmpresaID)), the
    // chosen ones kept: the index holding the birthdays answers it whatever the branches, and
    // whether anyone was left out is known.
    const QSet<int> escolhidas(Filiais.begin(), Filiais.end());
    r->m_todaEmpresa = true;
    {
        // Hired by the employee record's rule, the same condition the kinds read person by
        // person; here the company's periods are read once for all its people.
        QSqlQuery q = db.query(QStringLiteral("select c.ColaboradorID, c.Nome, c.DataNascimento, coalesce(c.EmpresaIDFilial, c.EmpresaID), "
                                              "case when %1 then 1 else 0 end "
                                              "from Colaborador c where c.EmpresaID = :EmpresaID")
                                   .arg(CondicaoSituacao(SituacaoColaborador::Contratados, {.alias = QStringLiteral("c")})),
                               {{QStringLiteral(":EmpresaID"), EmpresaID}});
        while (q.next()) {
            if (!escolhidas.isEmpty() && !escolhidas.contains(q.value(3).toInt())) {
                r->m_todaEmpresa = false;
                continue;
            }
            const qint64 id = q.value(0).toLongLong();
            const bool contratado = q.value(4).toInt() == 1;
            r->m_pessoas.insert(id, Pessoa{q.value(1).toString(), contratado});
            // Birthdays are of hired people, one each.
            if (const QDate d = Database::toDate(q.value(2)); contratado && d.isValid())
                r->m_nascimentos[chaveMesDia(d)].Lista.push_back({id, d});
        }
    }
    // Company anniversaries: the admission of each open period of the company.
    QSqlQuery q = db.query(QStringLiteral("select a.ColaboradorID, a.DataAdmissao from ColaboradorAdmissaoRescisao a "
                                          "where a.EmpresaID = :EmpresaID and a.DataRescisao is null"),
                           {{QStringLiteral(":EmpresaID"), EmpresaID}});
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        if (!r->m_pessoas.contains(id))
            continue;
        if (const QDate d = Database::toDate(q.value(1)); d.isValid())
            r->m_admissoes[chaveMesDia(d)].Lista.push_back({id, d});
    }
    return r;
}

EventosPorDia AgrupaPorDia(const QList<EventoCalendario>& Eventos)
{
    EventosPorDia dias;
    for (const EventoCalendario& e : Eventos)
        dias[e.Data].append(e);
    return dias;
}

// ---- detail boxes ------------------------------------------------------------------------------

std::optional<DetalheAniversario> LeDetalheAniversario(platform::db::Database& db, int EmpresaID, qint64 ColaboradorID,
                                                       bool TempoDeCasa)
{
    const platform::db::Params chaves{{QStringLiteral(":ColaboradorID"), ColaboradorID}, {QStringLiteral(":EmpresaID"), EmpresaID}};
    // The open employment period's admission for an anniversary.
    const QString sql = TempoDeCasa ? QStringLiteral("select c.Nome, a.DataAdmissao, c.Foto from Colaborador c "
                                                     "join ColaboradorAdmissaoRescisao a on a.ColaboradorID = c.ColaboradorID "
                                                     "and a.EmpresaID = c.EmpresaID and a.DataRescisao is null "
                                                     "where c.ColaboradorID = :ColaboradorID and c.EmpresaID = :EmpresaID")
                                    : QStringLiteral("select c.Nome, c.DataNascimento, c.Foto from Colaborador c "
                                                     "where c.ColaboradorID = :ColaboradorID and c.EmpresaID = :EmpresaID");
    const QList<QSqlRecord> linhas = db.records(sql, chaves);
    if (linhas.isEmpty())
        return std::nullopt;
    const QSqlRecord& r = linhas.first();
    return DetalheAniversario{r.value(0).toString(), platform::db::Database::toDate(r.value(1)), r.value(2).toByteArray()};
}

std::optional<DetalheOcorrencia> LeDetalheOcorrencia(platform::db::Database& db, int EmpresaID, qint64 OcorrenciaID)
{
    const QList<QSqlRecord> linhas = db.records(
        QStringLiteral("select o.Ocorrencia, c.Nome, c.Foto, t.Tipo, o.DataOcorrencia, o.Validado, o.AviseMe, o.EmailAviso, "
                       "o.DataAviso, o.Obs, o.UsuarioID from ColaboradorOcorrencia o "
                       "join Colaborador c on c.ColaboradorID = o.ColaboradorID "
                       "left join ColaboradorOcorrenciaTipo t on t.ColaboradorOcorrenciaTipoID = o.ColaboradorOcorrenciaTipoID "
                       "where o.ColaboradorOcorrenciaID = :OcorrenciaID and c.EmpresaID = :EmpresaID"),
        {{QStringLiteral(":OcorrenciaID"), OcorrenciaID}, {QStringLiteral(":EmpresaID"), EmpresaID}});
    if (linhas.isEmpty())
        return std::nullopt;
    const QSqlRecord& r = linhas.first();
    DetalheOcorrencia d;
    d.Ocorrencia = r.value(0).toString();
    d.Nome = r.value(1).toString();
    d.Foto = r.value(2).toByteArray();
    d.Tipo = r.value(3).toString();
    d.DataOcorrencia = platform::db::Database::toDate(r.value(4));
    d.Validado = r.value(5).toInt() == 1;
    d.AviseMe = r.value(6).toInt() == 1;
    d.EmailAviso = r.value(7).toString();
    d.DataAviso = platform::db::Database::toDate(r.value(8));
    d.Obs = r.value(9).toString();
    const QList<QSqlRecord> usuario = db.records(
        QStringLiteral("select u.Nome, c.Apelido from Usuario u left join Colaborador c on c.ColaboradorID = u.ColaboradorID "
                       "where u.UsuarioID = :UsuarioID and u.EmpresaID = :EmpresaID"),
        {{QStringLiteral(":UsuarioID"), r.value(10)}, {QStringLiteral(":EmpresaID"), EmpresaID}});
    if (!usuario.isEmpty()) {
        const QString apelido = usuario.first().value(1).toString().trimmed();
        d.Responsavel = apelido.isEmpty() ? RetornaPrimeiroNome(usuario.first().value(0).toString()) : apelido;
    }
    return d;
}

std::optional<DetalheParcelaEmprestimo> LeDetalheParcelaEmprestimo(platform::db::Database& db, int EmpresaID,
                                                                   qint64 EmprestimoParcelaID)
{
    const QList<QSqlRecord> linhas = db.records(
        QStringLiteral("select c.Nome, c.Foto, e.Titulo, p.Descricao, p.Valor, p.DataPagamento, p.Obs "
                       "from EmprestimoParcela p join Emprestimo e on e.EmprestimoID = p.EmprestimoID "
                       "join Colaborador c on c.ColaboradorID = e.ColaboradorID "
                       "where p.EmprestimoParcelaID = :EmprestimoParcelaID and e.EmpresaID = :EmpresaID"),
        {{QStringLiteral(":EmprestimoParcelaID"), EmprestimoParcelaID}, {QStringLiteral(":EmpresaID"), EmpresaID}});
    if (linhas.isEmpty())
        return std::nullopt;
    const QSqlRecord& r = linhas.first();
    DetalheParcelaEmprestimo d;
    d.Nome = r.value(0).toString();
    d.Foto = r.value(1).toByteArray();
    d.Titulo = r.value(2).toString();
    d.Descricao = r.value(3).toString();
    d.Valor = platform::Money::fromDatabase(r.value(4)).value_or(platform::Money());
    d.DataPagamento = platform::db::Database::toDate(r.value(5));
    d.Obs = r.value(6).toString();
    return d;
}
