#include "support/GeradorEmpresa.h"

#include "platform/Money.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlError>
#include <QStringList>

#include <optional>

namespace kvbench {

namespace {

using platform::Money;
using platform::db::Database;
using platform::db::DbError;

const QStringList kPrimeiros = {
    "Ana", "Bruno", "Carla", "Daniel", "Érica", "Fábio", "Gabriela", "Heitor", "Íris", "João",
    "Júlia", "Luís", "Márcia", "Nélson", "Otávio", "Patrícia", "Raquel", "Sérgio", "Tânia", "Vinícius",
    "Alice", "Bernardo", "Cecília", "Diogo", "Elaine", "Fernando", "Giovana", "Hélio", "Isabela", "José",
    "Larissa", "Mateus", "Natália", "Olívia", "Paulo", "Renata", "Simone", "Tiago", "Valéria", "Wagner"};
const QStringList kSobrenomes = {
    "Silva", "Souza", "Conceição", "Araújo", "Pereira", "Gonçalves", "Lima", "Ribeiro", "Carvalho", "Gomes",
    "Martins", "Rocha", "Almeida", "Nascimento", "Fernandes", "Barbosa", "Cardoso", "Teixeira", "Cavalcanti", "Dias",
    "Castro", "Campos", "Freitas", "Mendes", "Monteiro", "Moreira", "Nunes", "Pinto", "Ramos", "Sá"};
const QStringList kTipos = {"Empregado", "Empregado", "Empregado", "Empregado", "Estagiário", "Autônomo", "Consultor"};
const QStringList kTitulos = {"Auxiliar Administrativo", "Analista Financeiro", "Vendedor", "Gerente de Loja",
                              "Operador de Caixa", "Estoquista", "Motorista", "Técnico de Manutenção",
                              "Assistente de RH", "Coordenador de Vendas", "Recepcionista", "Supervisor de Produção"};
const QStringList kObservacoes = {"Prefere contato por e-mail.", "Disponível para viagens.",
                                  "Cursando graduação à noite.", "Indicação de um colaborador.",
                                  "Pediu transferência de filial.", "Habilitação categoria D."};
// Towns of the reference data (name, state): most people live near the head office.
const struct {
    const char* nome;
    const char* uf;
} kCidades[] = {{"Maringá", "PR"},  {"Maringá", "PR"},     {"Maringá", "PR"},       {"Sarandi", "PR"},
                {"Paiçandu", "PR"}, {"Londrina", "PR"},    {"Curitiba", "PR"},      {"Cascavel", "PR"},
                {"Umuarama", "PR"}, {"Paranavaí", "PR"},   {"Foz do Iguaçu", "PR"}, {"São Paulo", "SP"},
                {"Goiânia", "GO"},  {"Belém", "PA"},       {"Florianópolis", "SC"}, {"Cuiabá", "MT"}};
const char* const kTiposDemissao[] = {"S", "J", "P", "A"};

// Values per statement: enough that the statements' own cost vanishes. More gain nothing on
// SQLite: Qt's SQLite driver looks every bound position up in a list, a cost that grows with
// the statement. PostgreSQL takes many more (up to 65,535): there every statement also runs
// the schema's statement triggers once (kept dashboard and payroll counts), so rows go in
// thousands to a statement.
constexpr int kValoresPorComando = 300;
constexpr int kValoresPorComandoServidor = 30000;

int valoresPorComando(const Database& db)
{
    return db.backend() == platform::db::Backend::PostgreSQL ? kValoresPorComandoServidor : kValoresPorComando;
}

QVariant nulo() { return QVariant(QMetaType(QMetaType::QString)); }

QString semAcentos(const QString& texto)
{
    QString out;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.unicode() < 128)
            out.append(c);
    return out;
}

// Rows of one table kept until written, many to a statement: one prepared multi-row
// INSERT serves every full statement, so a million rows cost little more than their values.
class Lote {
public:
    Lote(Database& db, QString tabela, QStringList colunas)
        : m_db(db)
        , m_tabela(std::move(tabela))
        , m_colunas(std::move(colunas))
        , m_porComando(std::max(1, valoresPorComando(db) / int(m_colunas.size())))
    {
    }

    void linha(std::initializer_list<QVariant> valores)
    {
        Q_ASSERT(qsizetype(valores.size()) == m_colunas.size());
        for (const QVariant& v : valores)
            m_valores.append(Database::bindable(v));
    }

    int linhas() const { return int(m_valores.size() / m_colunas.size()); }

    void grava()
    {
        for (int feitas = 0; feitas < linhas();) {
            const int n = std::min(m_porComando, linhas() - feitas);
            std::optional<QSqlQuery> parcial;
            if (n == m_porComando && !m_cheio)
                prepara(m_cheio.emplace(m_db.connection()), n);
            else if (n != m_porComando)
                prepara(parcial.emplace(m_db.connection()), n);
            QSqlQuery& q = n == m_porComando ? *m_cheio : *parcial;
            const qsizetype primeiro = qsizetype(feitas) * m_colunas.size();
            for (qsizetype i = 0; i < qsizetype(n) * m_colunas.size(); ++i)
                q.bindValue(int(i), m_valores.at(primeiro + i));
            if (!q.exec())
                throw DbError(QStringLiteral("Não foi possível gravar a empresa gerada em %1.").arg(m_tabela),
                              q.lastError().text());
            feitas += n;
        }
        m_valores.clear();
    }

private:
    void prepara(QSqlQuery& q, int linhas) const
    {
        const QString marcas = QLatin1Char('(') + QStringList(m_colunas.size(), QStringLiteral("?")).join(QLatin1Char(','))
            + QLatin1Char(')');
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                .arg(m_tabela, m_colunas.join(QLatin1String(", ")),
                                     QStringList(linhas, marcas).join(QLatin1Char(',')));
        if (!q.prepare(sql))
            throw DbError(QStringLiteral("Não foi possível gravar a empresa gerada em %1.").arg(m_tabela),
                          q.lastError().text());
    }

    Database& m_db;
    QString m_tabela;
    QStringList m_colunas;
    int m_porComando;
    QVariantList m_valores;
    std::optional<QSqlQuery> m_cheio;
};

struct Contagem {
    int contratados = 0, demitidos = 0, candidatos = 0, rejeitados = 0, periodos = 0;
};

struct Cidade {
    int id;
    int estadoId;
};

struct Periodo {
    QDate admissao, rescisao;
};

class Gerador {
public:
    Gerador(Database& db, quint32 semente)
        : m_db(db)
        , m_rnd(semente)
        , m_colaboradores(db, QStringLiteral("Colaborador"),
                          {"ColaboradorID", "EmpresaID", "Nome", "Apelido", "Tipo", "Email", "Telefone", "Celular",
                           "CelularAlternativo", "TituloID", "EmpresaIDFilial", "DataNascimento", "Sexo", "Deficiente",
                           "Rejeitado", "EnderecoEstadoID", "EnderecoCidadeID", "ObsPessoaFisica", "CriadoEm"})
        , m_periodos(db, QStringLiteral("ColaboradorAdmissaoRescisao"),
                     {"ColaboradorAdmissaoRescisaoID", "EmpresaID", "ColaboradorID", "Salario", "DataAdmissao",
                      "DataRescisao", "Tipo", "DataInicioFerias", "TipoPagamento", "TemValeTransporte",
                      "DataHoraRegistro", "TipoDemissao", "ValorDemissao"})
        , m_experiencias(db, QStringLiteral("ColaboradorAdmissaoRescisaoExp"),
                         {"ColaboradorAdmissaoRescisaoID", "DataInicio", "DataTermino"})
        , m_carteira(db, QStringLiteral("ColaboradorCarteiraAtualizacao"),
                     {"ColaboradorID", "EmpresaID", "DataAtualizacao", "Motivo"})
    {
        // Keys are given here, so that a person's periods and a period's trial periods can
        // be written in the same statements as their neighbours'.
        m_pessoasPorGravacao = db.backend() == platform::db::Backend::PostgreSQL ? 5000 : 500;
        m_proximaPessoa = m_db.scalar(QStringLiteral("SELECT COALESCE(MAX(ColaboradorID), 0) FROM Colaborador")).toInt() + 1;
        m_proximoPeriodo = m_db.scalar(QStringLiteral("SELECT COALESCE(MAX(ColaboradorAdmissaoRescisaoID), 0) "
                                                      "FROM ColaboradorAdmissaoRescisao")).toInt() + 1;
        for (const auto& c : kCidades) {
            const QList<QSqlRecord> r = m_db.records(
                QStringLiteral("SELECT C.CidadeID, C.EstadoID FROM Cidade C JOIN Estado E ON E.EstadoID = C.EstadoID "
                               "WHERE C.Cidade = :nome AND E.Sigla = :uf"),
                {{"nome", QString::fromUtf8(c.nome)}, {"uf", QString::fromLatin1(c.uf)}});
            if (r.isEmpty())
                throw platform::Error(QStringLiteral("A cidade %1 não está nos dados de referência.").arg(QString::fromUtf8(c.nome)));
            m_cidades.append({r.first().value(0).toInt(), r.first().value(1).toInt()});
        }
    }

    int empresa(const QString& nome, int matriz)
    {
        return int(m_db.insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
                                          {{"RazaoSocial", nome + QStringLiteral(" Ltda")},
                                           {"NomeFantasia", nome},
                                           {"EmpresaMatrizID", matriz > 0 ? QVariant(matriz) : QVariant()}}));
    }

    QList<int> titulos(int empresaId)
    {
        const qint64 familia = m_db.insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                      {{"EmpresaID", empresaId}, {"Familia", QStringLiteral("Geral")}, {"flag_Exibir", 1}});
        QList<int> out;
        for (const QString& t : kTitulos)
            out << int(m_db.insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                                              {{"EmpresaID", empresaId}, {"FamiliaID", familia}, {"Titulo", t}}));
        return out;
    }

    Contagem pessoas(int empresaId, const QList<int>& lojas, const QList<int>& cargos, int quantas, const OpcoesGerador& o)
    {
        Contagem c;
        for (int i = 0; i < quantas; ++i) {
            // Statuses spread evenly over the names: 37 and 100 are coprime.
            const int faixa = (i * 37) % 100;
            const bool contratado = faixa < o.contratados;
            const bool demitido = !contratado && faixa < o.contratados + o.demitidos;
            const bool rejeitado = !contratado && !demitido && faixa < o.contratados + o.demitidos + o.rejeitados;
            QList<Periodo> periodos;
            if (contratado) {
                ++c.contratados;
                const QDate admissao = data(2008, 2025);
                if (int(m_rnd.bounded(100)) < o.recontratados) {
                    const QDate antes = admissao.addYears(-3);
                    periodos.append({antes, antes.addMonths(18)});
                }
                periodos.append({admissao, {}});
            } else if (demitido) {
                ++c.demitidos;
                // One period, or two one after the other.
                QDate inicio = data(2005, 2015);
                for (int n = 1 + int(m_rnd.bounded(100) < 30); n > 0; --n) {
                    const QDate rescisao = inicio.addDays(90 + m_rnd.bounded(1500));
                    periodos.append({inicio, rescisao});
                    inicio = rescisao.addDays(30 + m_rnd.bounded(300));
                }
            } else if (rejeitado) {
                ++c.rejeitados;
            } else {
                ++c.candidatos;
            }
            // The record was made some days before the first admission, in working hours.
            const QDate criado = periodos.isEmpty() ? data(2015, 2025) : periodos.first().admissao.addDays(-1 - m_rnd.bounded(30));
            const QDateTime criadoEm(criado, QTime(8 + m_rnd.bounded(10), m_rnd.bounded(60), m_rnd.bounded(60)));
            const int pessoa = this->pessoa(empresaId, lojas, cargos, i, rejeitado, criadoEm);
            for (const Periodo& p : periodos)
                periodo(empresaId, pessoa, p.admissao, p.rescisao);
            c.periodos += int(periodos.size());
            if (contratado)
                for (int n = int(m_rnd.bounded(4)); n > 0; --n)
                    m_carteira.linha({pessoa, empresaId, data(2018, 2025).startOfDay(), QStringLiteral("Atualização anual")});
            // Parents before children: the foreign keys are checked as each statement runs.
            if (m_colaboradores.linhas() >= m_pessoasPorGravacao)
                grava();
        }
        grava();
        return c;
    }

    void grava()
    {
        m_colaboradores.grava();
        m_periodos.grava();
        m_experiencias.grava();
        m_carteira.grava();
    }

    // The keys given here are the database's from now on.
    void encerra()
    {
        m_db.followWrittenKeys(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"));
        m_db.followWrittenKeys(QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"));
    }

private:
    QDate data(int anoDe, int anoAte)
    {
        return QDate(anoDe, 1, 1).addDays(m_rnd.bounded(QDate(anoDe, 1, 1).daysTo(QDate(anoAte, 12, 31))));
    }

    QString nome(int i) const
    {
        return kPrimeiros[i % kPrimeiros.size()] + QLatin1Char(' ') + kSobrenomes[(i / kPrimeiros.size()) % kSobrenomes.size()]
            + QLatin1Char(' ') + kSobrenomes[(i / (kPrimeiros.size() * kSobrenomes.size()) + i) % kSobrenomes.size()];
    }

    int pessoa(int empresaId, const QList<int>& lojas, const QList<int>& cargos, int i, bool rejeitado, const QDateTime& criadoEm)
    {
        const int id = m_proximaPessoa++;
        const QString n = nome(i);
        const QString primeiro = n.section(QLatin1Char(' '), 0, 0);
        const Cidade cidade = m_cidades[int(m_rnd.bounded(quint32(m_cidades.size())))];
        m_colaboradores.linha(
            {id,
             empresaId,
             n,
             primeiro,
             kTipos[i % kTipos.size()],
             QStringLiteral("%1.%2@exemplo.com.br").arg(semAcentos(primeiro).toLower()).arg(i),
             QStringLiteral("(44) 3%1-%2").arg(200 + i % 800).arg(1000 + i % 9000),
             QStringLiteral("(44) 9%1-%2").arg(8000 + i % 2000).arg(1000 + (i * 7) % 9000),
             i % 5 ? nulo() : QVariant(QStringLiteral("(41) 99876-%1").arg(1000 + i % 9000)),
             cargos[i % cargos.size()],
             lojas[i % lojas.size()],
             data(1960, 2004),
             i % 2 ? QStringLiteral("Feminino") : QStringLiteral("Masculino"),
             0,
             rejeitado ? 1 : 0,
             cidade.estadoId,
             cidade.id,
             QStringLiteral("Ficha %1: %2").arg(i).arg(kObservacoes[i % kObservacoes.size()]),
             criadoEm});
        return id;
    }

    void periodo(int empresaId, int pessoa, const QDate& admissao, const QDate& rescisao)
    {
        const int id = m_proximoPeriodo++;
        const bool horista = m_rnd.bounded(10) == 0;
        const Money salario = horista ? Money::fromUnits(125000 + 50 * m_rnd.bounded(9500))
                                      : Money::fromUnits(15000000 + 100 * m_rnd.bounded(1350000));
        const bool fechado = rescisao.isValid();
        const QString tipoDemissao = QString::fromLatin1(kTiposDemissao[m_rnd.bounded(4)]);
        m_periodos.linha({id,
                          empresaId,
                          pessoa,
                          salario.toDatabase(),
                          admissao,
                          fechado ? QVariant(rescisao) : nulo(),
                          horista ? QStringLiteral("H") : QStringLiteral("M"),
                          admissao,
                          1,
                          int(m_rnd.bounded(2)),
                          admissao.startOfDay(),
                          fechado ? QVariant(tipoDemissao) : nulo(),
                          (fechado ? salario.scaled(3, 2) : Money()).toDatabase()});
        // The first trial period and its extension, 45 days each.
        for (int n = 0; n < 2; ++n)
            m_experiencias.linha({id, admissao.addDays(45 * n), admissao.addDays(45 * n + 44)});
    }

    Database& m_db;
    QRandomGenerator m_rnd;
    QList<Cidade> m_cidades;
    int m_pessoasPorGravacao = 500; // people whose rows are written together
    int m_proximaPessoa = 1;
    int m_proximoPeriodo = 1;
    Lote m_colaboradores;
    Lote m_periodos;
    Lote m_experiencias;
    Lote m_carteira;
};

} // namespace

EmpresaGerada GeraEmpresa(Database& db, const OpcoesGerador& opcoes)
{
    // SQLite keeps what a statement of many rows may have to undo in a temporary file; in
    // memory a million people are written several times faster. The connection gets its
    // own setting back.
    QVariant temporarios;
    if (db.backend() == platform::db::Backend::SQLite) {
        temporarios = db.scalar(QStringLiteral("PRAGMA temp_store"));
        db.execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
    }
    const auto devolve = qScopeGuard([&] {
        if (temporarios.isValid())
            db.execute(QStringLiteral("PRAGMA temp_store = %1").arg(temporarios.toInt()));
    });
    platform::db::Transaction tx(db);
    Gerador g(db, 20260310);
    EmpresaGerada e;
    e.empresaId = g.empresa(QStringLiteral("Comércio Exemplo"), 0);
    for (const char* loja : {"Comércio Exemplo Norte", "Comércio Exemplo Sul", "Comércio Exemplo Leste"})
        e.filiais << g.empresa(QString::fromUtf8(loja), e.empresaId);
    e.titulos = g.titulos(e.empresaId);
    const Contagem c = g.pessoas(e.empresaId, QList<int>{e.empresaId} + e.filiais, e.titulos, opcoes.pessoas, opcoes);
    e.contratados = c.contratados;
    e.demitidos = c.demitidos;
    e.candidatos = c.candidatos;
    e.rejeitados = c.rejeitados;
    e.periodos = c.periodos;

    e.gemeaId = g.empresa(QStringLiteral("Gêmea Comercial"), 0);
    g.pessoas(e.gemeaId, {e.gemeaId}, g.titulos(e.gemeaId), opcoes.pessoas * opcoes.gemea / 100, opcoes);
    g.encerra();
    tx.commit();
    return e;
}

namespace {

bool temTabela(Database& db, const QString& tabela)
{
    for (const QString& t : db.connection().tables())
        if (t.section(QLatin1Char('.'), -1).compare(tabela, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QList<int> contratadosDe(Database& db, int empresa)
{
    QList<int> r;
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT ColaboradorID FROM ColaboradorAdmissaoRescisao "
                                          "WHERE EmpresaID = :e AND DataRescisao IS NULL ORDER BY ColaboradorID"),
                           {{"e", empresa}});
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

class Ano {
public:
    Ano(Database& db, const QDate& hoje, AnoGerado& g)
        : m_db(db), m_hoje(hoje), m_g(g), m_rnd(20261217)
    {
    }

    void empresa(int empresaId, int escala)
    {
        const QList<int> pessoas = contratadosDe(m_db, empresaId);
        ocorrencias(empresaId, pessoas);
        exames(empresaId, pessoas);
        estoque(empresaId, pessoas, escala);
        avaliacoes(empresaId, escala);
        treinamentos(empresaId, escala);
        equipes(empresaId, pessoas, escala);
        feriados(empresaId);
        ferias(empresaId);
    }

private:
    QDate diaDoAno() { return m_hoje.addDays(-qint64(m_rnd.bounded(365))); }
    QDateTime momento(const QDate& d) { return QDateTime(d, QTime(8 + m_rnd.bounded(10), m_rnd.bounded(60))); }

    void ocorrencias(int empresaId, const QList<int>& pessoas)
    {
        if (!temTabela(m_db, QStringLiteral("ColaboradorOcorrencia"))) {
            m_g.ausentes << QStringLiteral("ColaboradorOcorrencia");
            return;
        }
        QList<qint64> tipos;
        for (const char* tipo : {"Saúde", "Transporte", "Carga Horária", "Outras", "Financeiro"})
            tipos << m_db.insertReturningId(QStringLiteral("ColaboradorOcorrenciaTipo"), QStringLiteral("ColaboradorOcorrenciaTipoID"),
                                            {{"Tipo", QString::fromUtf8(tipo)}, {"Padrao", 1}, {"EmpresaID", empresaId}});
        Lote l(m_db, QStringLiteral("ColaboradorOcorrencia"),
               {"ColaboradorID", "Ocorrencia", "ColaboradorOcorrenciaTipoID", "UsuarioID", "DataCadastro", "DataOcorrencia",
                "DataFim"});
        for (int p : pessoas)
            for (int n = 0; n < 2; ++n) {
                const QDate d = diaDoAno();
                l.linha({p, QStringLiteral("Ocorrência gerada"), tipos[int(m_rnd.bounded(quint32(tipos.size())))], 1,
                         momento(d.addDays(m_rnd.bounded(3))), d, d});
                ++m_g.ocorrencias;
            }
        l.grava();
    }

    void exames(int empresaId, const QList<int>& pessoas)
    {
        const auto tipo = [&](const char* titulo, int dias, int muda) {
            return m_db.insertReturningId(QStringLiteral("MedicinaOcupacional"), QStringLiteral("MedicinaOcupacionalID"),
                                          {{"EmpresaID", empresaId}, {"Titulo", QString::fromUtf8(titulo)},
                                           {"DiasValidade", dias}, {"MudaCargo", muda}});
        };
        const qint64 admissional = tipo("Exame Admissional", 0, 1);
        tipo("Exame Demissional", 0, 0);
        const qint64 periodico = tipo("Exame Periódico", 365, 0);
        int chave = m_db.scalar(QStringLiteral("SELECT COALESCE(MAX(MedicinaOcupacionalExamID), 0) FROM MedicinaOcupacionalExam")).toInt();
        Lote e(m_db, QStringLiteral("MedicinaOcupacionalExam"),
               {"MedicinaOcupacionalExamID", "MedicinaOcupacionalID", "ColaboradorID", "DataRealizado", "CRM", "NomeMedico"});
        Lote log(m_db, QStringLiteral("MedicinaOcupacionalExamLog"),
                 {"MedicinaOcupacionalExamID", "DataNova", "DataAntiga", "CRM", "NomeMedico"});
        for (int p : pessoas) {
            // The periodic exam was renewed once: done between 13 months and a week ago.
            const QDate renovado = m_hoje.addDays(-qint64(7 + m_rnd.bounded(390)));
            e.linha({++chave, admissional, p, renovado.addYears(-1), QStringLiteral("CRM-PR 12345"), QStringLiteral("Dra. Lúcia")});
            e.linha({++chave, periodico, p, renovado, QStringLiteral("CRM-PR 12345"), QStringLiteral("Dra. Lúcia")});
            log.linha({chave, renovado, renovado.addYears(-1), QStringLiteral("CRM-PR 54321"), QStringLiteral("Dr. Antônio")});
            m_g.exames += 2;
        }
        e.grava();
        log.grava();
        m_db.followWrittenKeys(QStringLiteral("MedicinaOcupacionalExam"), QStringLiteral("MedicinaOcupacionalExamID"));
    }

    void estoque(int empresaId, const QList<int>& pessoas, int escala)
    {
        QList<qint64> itens;
        for (int i = 0; i < 300 * escala / 100; ++i)
            itens << m_db.insertReturningId(QStringLiteral("EstoqueItem"), QStringLiteral("EstoqueItemID"),
                                            {{"EmpresaID", empresaId}, {"Titulo", QStringLiteral("Item nº %1").arg(i)},
                                             {"EstoqueMinimo", 5 + i % 20}, {"Unidade", i % 3 ? "UN" : "PAR"},
                                             {"EPI", i % 4 == 0 ? 1 : 0}});
        Lote l(m_db, QStringLiteral("EstoqueItemOperacao"),
               {"EstoqueItemID", "Operacao", "Qtd", "ColaboradorID", "UsuarioID", "DataHora", "Titulo", "ValorUnitario", "Data"});
        const int porDia = 40 * escala / 100;
        for (int dia = 365; dia >= 1; --dia) {
            const QDate d = m_hoje.addDays(-dia);
            for (int n = 0; n < porDia; ++n) {
                const qint64 item = itens[int(m_rnd.bounded(quint32(itens.size())))];
                const bool entrada = m_rnd.bounded(3) == 0;
                l.linha({item, entrada ? "E" : "S", 1 + int(m_rnd.bounded(entrada ? 30 : 4)),
                         entrada || pessoas.isEmpty() ? nulo() : QVariant(pessoas[int(m_rnd.bounded(quint32(pessoas.size())))]),
                         1, momento(d), QString(), entrada ? QVariant(Money::fromUnits(50000 + 100 * m_rnd.bounded(5000)).toDatabase()) : nulo(),
                         d});
                ++m_g.movimentosEstoque;
            }
        }
        l.grava();
    }

    void avaliacoes(int empresaId, int escala)
    {
        for (int a = 0; a < 20 * escala / 100 + 1; ++a) {
            const qint64 id = m_db.insertReturningId(QStringLiteral("Avaliacao"), QStringLiteral("AvaliacaoID"),
                                                     {{"EmpresaID", empresaId}, {"Titulo", QStringLiteral("Avaliação %1").arg(a)},
                                                      {"Iniciado", a % 3 ? 1 : 0}, {"Tipo", a % 2 ? "D" : "S"},
                                                      {"DataHora", momento(diaDoAno())}});
            for (int c = 0; c < 3; ++c)
                m_db.insertReturningId(QStringLiteral("AvaliacaoCampanha"), QStringLiteral("AvaliacaoCampanhaID"),
                                       {{"AvaliacaoID", id}, {"Titulo", QStringLiteral("Campanha %1").arg(c)},
                                        {"DataInicio", diaDoAno()}, {"Iniciada", 1}});
        }
    }

    void treinamentos(int empresaId, int escala)
    {
        Lote datas(m_db, QStringLiteral("TreinamentoData"), {"TreinamentoID", "Data", "Inicio", "Termino", "Intervalo"});
        for (int t = 0; t < 50 * escala / 100 + 1; ++t) {
            const qint64 id = m_db.insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                                     {{"EmpresaID", empresaId}, {"Codigo", QStringLiteral("T%1").arg(t)},
                                                      {"Titulo", QStringLiteral("Treinamento nº %1").arg(t)}});
            // Eight dates from some weeks ago to some weeks ahead.
            const QDate inicio = m_hoje.addDays(-60 + qint64(m_rnd.bounded(120)));
            for (int d = 0; d < 8; ++d) {
                datas.linha({id, inicio.addDays(d), QTime(8, 0), QTime(12, 0), QTime(0, 15)});
                ++m_g.datasTreinamento;
            }
        }
        datas.grava();
    }

    void equipes(int empresaId, const QList<int>& pessoas, int escala)
    {
        QList<qint64> ids;
        for (int t = 0; t < 150 * escala / 100 + 1; ++t)
            ids << m_db.insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                          {{"EmpresaID", empresaId}, {"Nome", QStringLiteral("Equipe %1").arg(t)}});
        Lote l(m_db, QStringLiteral("EquipeMembro"), {"EquipeID", "ColaboradorID"});
        for (int i = 0; i < pessoas.size(); ++i)
            if (i % 3) { // a third of the hired are in no team
                l.linha({ids[i % ids.size()], pessoas[i]});
                ++m_g.membrosEquipe;
            }
        l.grava();
    }

    void feriados(int empresaId)
    {
        if (!temTabela(m_db, QStringLiteral("Feriado"))) {
            if (!m_g.ausentes.contains(QStringLiteral("Feriado")))
                m_g.ausentes << QStringLiteral("Feriado");
            return;
        }
        Lote l(m_db, QStringLiteral("Feriado"), {"EmpresaID", "Feriado", "Data", "Ano"});
        const int ano = m_hoje.year();
        for (const auto& [mes, dia] : std::initializer_list<std::pair<int, int>>{
                 {1, 1}, {4, 21}, {5, 1}, {9, 7}, {10, 12}, {11, 2}, {11, 15}, {11, 20}, {12, 25}})
            l.linha({empresaId, QStringLiteral("Feriado"), QDate(ano, mes, dia), ano});
        l.grava();
    }

    void ferias(int empresaId)
    {
        std::vector<std::pair<int, QDate>> periodos;
        {
            QSqlQuery q = m_db.query(QStringLiteral("SELECT CF.ColaboradorFeriasID, CF.DataSistema FROM ColaboradorFerias CF "
                                                    "JOIN Colaborador C ON C.ColaboradorID = CF.ColaboradorID "
                                                    "WHERE C.EmpresaID = :e AND CF.DataSistema >= :de AND CF.DataSistema < :ate "
                                                    "ORDER BY CF.ColaboradorFeriasID"),
                                     {{"e", empresaId}, {"de", m_hoje.addMonths(-13)}, {"ate", m_hoje.addMonths(-1)}});
            while (q.next())
                periodos.emplace_back(q.value(0).toInt(), Database::toDate(q.value(1)));
        }
        Lote l(m_db, QStringLiteral("ColaboradorFeriasGozo"),
               {"ColaboradorFeriasID", "DiasAbonoPecuniario", "AbonoPecuniario", "DiasDescontar", "DiasConceder",
                "PeriodoGozoInicio", "PeriodoGozoFim", "DataRetorno", "DataEmissao", "DataPagamento", "ValorPagamento"});
        for (const auto& [id, sistema] : periodos) {
            if (m_rnd.bounded(4) == 0) // a quarter still to be taken
                continue;
            const QDate inicio = sistema.addDays(qint64(m_rnd.bounded(28)));
            l.linha({id, 0, 0, 0, 30, inicio, inicio.addDays(29), inicio.addDays(30), inicio.addDays(-30), inicio.addDays(-2),
                     Money::fromUnits(250000000).toDatabase()});
            ++m_g.parcelasFerias;
        }
        l.grava();
    }

    Database& m_db;
    QDate m_hoje;
    AnoGerado& m_g;
    QRandomGenerator m_rnd;
};

} // namespace

namespace {

// The function and its ideal profile of two options; answers the function's key.
int funcaoComPerfilIdeal(Database& db, int empresaId)
{
    const qint64 familia = db.insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                {{"EmpresaID", empresaId}, {"Familia", QStringLiteral("Comercial")}, {"flag_Exibir", 1}});
    const int area = int(db.insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                              {{"EmpresaID", empresaId}, {"FamiliaID", familia}, {"Area", QStringLiteral("Vendas Externas")}}));
    const qint64 perfil = db.insertReturningId(
        QStringLiteral("AreaAtividadePerfilIdeal"), QStringLiteral("AreaAtividadePerfilIdealID"),
        {{"EmpresaID", empresaId}, {"FamiliaID", familia}, {"AreaAtividadeID", area}, {"ValidadoCliente", 1},
         {"ATipoPos", QStringLiteral("Fundamental")}, {"CTipoNeg", QStringLiteral("preferencial")},
         {"ETipoPos", QStringLiteral("opcional")}, {"RTipoPos", QStringLiteral("Fundamental")}});
    const int valores[2][4] = {{10, -5, 0, -8}, {6, 4, -3, -6}};
    for (int o = 0; o < 2; ++o)
        db.insertReturningId(QStringLiteral("PerfilIdealCargo"), QStringLiteral("PerfilIdealCargoID"),
                             {{"AreaAtividadePerfilIdealID", perfil}, {"Opcao", o + 1}, {"A", valores[o][0]},
                              {"C", valores[o][1]}, {"E", valores[o][2]}, {"R", valores[o][3]}});
    return area;
}

void perfisDe(Database& db, int empresaId, QRandomGenerator& rnd, PerfisGerados* g)
{
    const auto fator = [&rnd] { return QString::number(int(rnd.bounded(41)) - 20); };
    Lote analises(db, QStringLiteral("HistoricoAPR"),
                  {"EmpresaID", "ColaboradorID", "A", "C", "E", "R", "IF_A", "IF_C", "IF_E", "IF_R", "ECP", "ENS", "ED",
                   "EDMAX", "EDMIN", "RealizadoEm"});
    for (int pessoa : contratadosDe(db, empresaId)) {
        const int quantas = 1 + int(rnd.bounded(2));
        for (int n = 0; n < quantas; ++n)
            analises.linha({empresaId, pessoa, fator(), fator(), fator(), fator(), rnd.bounded(40), rnd.bounded(40),
                            rnd.bounded(40), rnd.bounded(40), int(rnd.bounded(90)), int(rnd.bounded(90)),
                            int(rnd.bounded(61)) - 30, int(rnd.bounded(30)), -int(rnd.bounded(30)),
                            QDateTime(QDate(2018 + n * 3, 1, 1).addDays(rnd.bounded(900)), QTime(10, 0))});
        if (g) {
            g->analisados << pessoa;
            g->analises += quantas;
        }
    }
    analises.grava();
    Lote preMapeamentos(db, QStringLiteral("PreMapeamento"), {"EmpresaID", "ColaboradorID", "A", "C", "E", "R", "DataHora"});
    QSqlQuery candidatos = db.query(QStringLiteral("SELECT C.ColaboradorID FROM Colaborador C WHERE C.EmpresaID = :e AND "
                                                   "C.ColaboradorID NOT IN (SELECT ColaboradorID FROM ColaboradorAdmissaoRescisao) "
                                                   "ORDER BY C.ColaboradorID"),
                                    {{"e", empresaId}});
    for (int i = 0; candidatos.next(); ++i)
        if (i % 10 == 0) {
            const auto lado = [&rnd] { return rnd.bounded(2) ? 5 : -5; };
            preMapeamentos.linha({empresaId, candidatos.value(0).toInt(), lado(), lado(), lado(), lado(),
                                  QDateTime(QDate(2025, 1, 1).addDays(rnd.bounded(300)), QTime(15, 0))});
            if (g)
                ++g->preMapeamentos;
        }
    preMapeamentos.grava();
}

// The functions of one company with their approved ideal profiles and holders.
FuncoesGeradas funcoesDe(Database& db, int empresaId, int funcoes, int opcoes, QRandomGenerator& rnd)
{
    static const char* const nomes[] = {"Atendimento", "Logística", "Finanças", "Produção", "Qualidade", "Compras"};
    FuncoesGeradas g;
    const qint64 familia = db.insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                {{"EmpresaID", empresaId}, {"Familia", QStringLiteral("Operações")}, {"flag_Exibir", 1}});
    for (int f = 0; f < funcoes; ++f) {
        const QString nome = QString::fromUtf8(nomes[f % 6]) + (f >= 6 ? QStringLiteral(" %1").arg(f / 6 + 1) : QString());
        const int area = int(db.insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                                  {{"EmpresaID", empresaId}, {"FamiliaID", familia}, {"Area", nome}}));
        const int perfil = int(db.insertReturningId(
            QStringLiteral("AreaAtividadePerfilIdeal"), QStringLiteral("AreaAtividadePerfilIdealID"),
            {{"EmpresaID", empresaId}, {"FamiliaID", familia}, {"AreaAtividadeID", area}, {"ValidadoCliente", 1},
             {"AprovadoCliente", 1}, {"ATipoPos", QStringLiteral("Fundamental")}, {"CTipoNeg", QStringLiteral("preferencial")},
             {"ETipoPos", QStringLiteral("opcional")}, {"RTipoPos", QStringLiteral("Fundamental")}}));
        for (int o = 0; o < opcoes; ++o) {
            const auto fator = [&rnd] { return int(rnd.bounded(31)) - 15; };
            db.insertReturningId(QStringLiteral("PerfilIdealCargo"), QStringLiteral("PerfilIdealCargoID"),
                                 {{"AreaAtividadePerfilIdealID", perfil}, {"Opcao", o + 1}, {"A", fator()}, {"C", fator()},
                                  {"E", fator()}, {"R", fator()}});
        }
        g.areas << area;
        g.perfis << perfil;
    }
    Lote ocupantes(db, QStringLiteral("ColaboradorArea"), {"ColaboradorID", "EmpresaID", "AreaAtividadeID"});
    int i = 0;
    for (int pessoa : contratadosDe(db, empresaId))
        ocupantes.linha({pessoa, empresaId, g.areas[i++ % g.areas.size()]});
    g.ocupantes = ocupantes.linhas();
    ocupantes.grava();
    return g;
}

} // namespace

FuncoesGeradas GeraFuncoesComPerfil(Database& db, const EmpresaGerada& empresa, int funcoes, int opcoes)
{
    platform::db::Transaction tx(db);
    QRandomGenerator rnd(20260512);
    FuncoesGeradas g = funcoesDe(db, empresa.empresaId, std::max(1, funcoes), std::max(1, opcoes), rnd);
    funcoesDe(db, empresa.gemeaId, std::max(1, funcoes), std::max(1, opcoes), rnd);
    tx.commit();
    return g;
}

PerfisGerados GeraPerfis(Database& db, const EmpresaGerada& empresa)
{
    platform::db::Transaction tx(db);
    QRandomGenerator rnd(20260430);
    PerfisGerados g;
    g.areaAtividadeId = funcaoComPerfilIdeal(db, empresa.empresaId);
    perfisDe(db, empresa.empresaId, rnd, &g);
    g.areaAtividadeGemeaId = funcaoComPerfilIdeal(db, empresa.gemeaId);
    perfisDe(db, empresa.gemeaId, rnd, nullptr);
    tx.commit();
    return g;
}

namespace {

void treinamentosDe(Database& db, int empresaId, const QDate& hoje, QRandomGenerator& rnd, TreinamentosGerados* g)
{
    const struct {
        const char* titulo;
        int validade;
        const char* tipo;
    } treinamentos[] = {{"NR-10 Segurança em Instalações Elétricas", 2, "A"},
                        {"NR-35 Trabalho em Altura", 24, "M"},
                        {"Brigada de Incêndio", 365, "D"}};
    const QList<int> contratados = contratadosDe(db, empresaId);
    Lote cursos(db, QStringLiteral("ColaboradorCursos"),
                {QStringLiteral("ColaboradorID"), QStringLiteral("TreinamentoID"), QStringLiteral("Titulo"), QStringLiteral("Situacao"),
                 QStringLiteral("DataRenovacao"), QStringLiteral("AtualizadoEm")});
    for (const auto& t : treinamentos) {
        const QString titulo = QString::fromUtf8(t.titulo);
        const int id = int(db.insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                                {{"EmpresaID", empresaId},
                                                 {"Codigo", titulo.left(5)},
                                                 {"Titulo", titulo},
                                                 {"Concluido", 0},
                                                 {"Validade", t.validade},
                                                 {"TipoValidade", QString::fromLatin1(t.tipo)}}));
        if (g)
            g->treinamentos << id;
        for (int pessoa : contratados) {
            const bool renovado = rnd.bounded(20) != 0;
            const QDate dia = hoje.addDays(-int(rnd.bounded(730)));
            cursos.linha({pessoa, id, titulo, QStringLiteral("Concluído"),
                          renovado ? QVariant(dia) : QVariant(QMetaType(QMetaType::QDate)), QDateTime(dia, QTime(9, 0))});
            if (g)
                ++g->cursos;
        }
        cursos.grava();
    }
}

} // namespace

TreinamentosGerados GeraTreinamentosComValidade(Database& db, const EmpresaGerada& empresa, const QDate& hoje)
{
    platform::db::Transaction tx(db);
    QRandomGenerator rnd(20260310);
    TreinamentosGerados g;
    treinamentosDe(db, empresa.empresaId, hoje, rnd, &g);
    treinamentosDe(db, empresa.gemeaId, hoje, rnd, nullptr);
    tx.commit();
    return g;
}

AnoGerado GeraAnoDeEventos(Database& db, const EmpresaGerada& empresa, const QDate& hoje)
{
    platform::db::Transaction tx(db);
    AnoGerado g;
    Ano ano(db, hoje, g);
    ano.empresa(empresa.empresaId, 100);
    AnoGerado gemea;
    Ano(db, hoje, gemea).empresa(empresa.gemeaId, 20);
    tx.commit();
    return g;
}

namespace {

void equipesDe(Database& db, int empresaId, int equipes, QRandomGenerator& rnd, EquipesGeradas* g)
{
    QList<int> ids;
    for (int t = 0; t < equipes; ++t)
        ids << int(db.insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                        {{"EmpresaID", empresaId}, {"Nome", QStringLiteral("Equipe %1").arg(t + 1, 3, 10, QLatin1Char('0'))}}));
    const auto fator = [&rnd] { return QString::number(int(rnd.bounded(41)) - 20); };
    Lote membros(db, QStringLiteral("EquipeMembro"), {"EquipeID", "ColaboradorID"});
    Lote analises(db, QStringLiteral("HistoricoAPR"), {"EmpresaID", "ColaboradorID", "A", "C", "E", "R", "ED", "RealizadoEm"});
    const QList<int> contratados = contratadosDe(db, empresaId);
    for (int i = 0; i < contratados.size(); ++i) {
        membros.linha({ids[i % ids.size()], contratados[i]});
        const int quantas = 1 + int(rnd.bounded(3));
        for (int n = 0; n < quantas; ++n)
            analises.linha({empresaId, contratados[i], fator(), fator(), fator(), fator(), int(rnd.bounded(61)) - 30,
                            QDateTime(QDate(2018 + n * 3, 1, 1).addDays(rnd.bounded(900)), QTime(10, 0))});
        if (g)
            g->analises += quantas;
    }
    membros.grava();
    analises.grava();
    if (g) {
        g->equipes = ids;
        g->membros = int(contratados.size());
    }
}

} // namespace

EquipesGeradas GeraEquipesComAnalises(Database& db, const EmpresaGerada& empresa, int equipes)
{
    platform::db::Transaction tx(db);
    QRandomGenerator rnd(20261217);
    EquipesGeradas g;
    equipesDe(db, empresa.empresaId, std::max(1, equipes), rnd, &g);
    equipesDe(db, empresa.gemeaId, std::max(1, equipes / 5), rnd, nullptr);
    tx.commit();
    return g;
}

namespace {

void planosDe(Database& db, int empresaId, const QDate& hoje, QRandomGenerator& rnd, PlanosGerados* g)
{
    // Four levels per title; the lowest (Ordem 4) first.
    QHash<int, QList<qint64>> niveis;
    QList<int> titulos;
    QSqlQuery t = db.query(QStringLiteral("SELECT TituloID FROM Titulo WHERE EmpresaID = :e ORDER BY TituloID"), {{"e", empresaId}});
    while (t.next())
        titulos << t.value(0).toInt();
    for (int titulo : titulos)
        for (int ordem = 4; ordem >= 1; --ordem) {
            const int degrau = 4 - ordem;
            niveis[titulo] << db.insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                                   {{"TituloID", titulo},
                                                    {"Titulo", QStringLiteral("Nível %1").arg(degrau + 1)},
                                                    {"Ordem", ordem},
                                                    {"Mes", degrau * 12},
                                                    {"MesFim", degrau * 12 + 12},
                                                    {"SalarioInicio", QString::number(1000 + degrau * 2000)},
                                                    {"SalarioFim", QString::number(3000 + degrau * 2000)}});
        }
    // Hired people with their title and open period.
    struct Contratado {
        int pessoa, titulo, periodo;
    };
    QList<Contratado> contratados;
    QSqlQuery q = db.query(QStringLiteral("SELECT c.ColaboradorID, c.TituloID, MAX(p.ColaboradorAdmissaoRescisaoID) FROM Colaborador c "
                                          "JOIN ColaboradorAdmissaoRescisao p ON p.ColaboradorID = c.ColaboradorID "
                                          "WHERE c.EmpresaID = :e AND p.DataRescisao IS NULL GROUP BY c.ColaboradorID, c.TituloID "
                                          "ORDER BY c.ColaboradorID"),
                           {{"e", empresaId}});
    while (q.next())
        contratados.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
    QSqlQuery nivel(db.connection());
    nivel.prepare(QStringLiteral("UPDATE Colaborador SET TituloPlanoCarreiraID = ? WHERE ColaboradorID = ?"));
    Lote reajustes(db, QStringLiteral("ColaboradorReajuste"),
                   {"EmpresaID", "ColaboradorID", "ColaboradorAdmissaoRescisaoID", "Motivo", "DataReajuste", "SalarioAnterior",
                    "SalarioPosterior", "TituloIDDe", "TituloIDPara", "TituloPlanoCarreiraIDDe", "TituloPlanoCarreiraIDPara"});
    const QVariant semNumero(QMetaType(QMetaType::Int));
    for (int i = 0; i < contratados.size(); ++i) {
        const Contratado& c = contratados[i];
        const QList<qint64> dele = niveis.value(c.titulo);
        const bool comNivel = i % 2 == 0 && !dele.isEmpty();
        int degrau = comNivel ? int(rnd.bounded(4)) : -1;
        if (comNivel) {
            nivel.bindValue(0, dele[degrau]);
            nivel.bindValue(1, c.pessoa);
            nivel.exec();
        }
        const int quantos = 1 + int(rnd.bounded(4));
        QDate dia = hoje.addDays(-1095 + int(rnd.bounded(200)));
        for (int n = 0; n < quantos; ++n) {
            // The first row may bring the person into his title from another one.
            const int de = n == 0 && rnd.bounded(2) ? titulos.value(int(rnd.bounded(int(titulos.size())))) : c.titulo;
            const QVariant nivelPara = comNivel ? QVariant(dele[std::max(0, degrau - (quantos - 1 - n))]) : semNumero;
            const QVariant nivelDe = comNivel && n > 0 ? QVariant(dele[std::max(0, degrau - (quantos - n))]) : semNumero;
            reajustes.linha({empresaId, c.pessoa, c.periodo, QStringLiteral("M"), dia, QStringLiteral("2000"), QStringLiteral("2100"), de,
                             c.titulo, nivelDe, nivelPara});
            dia = dia.addDays(60 + int(rnd.bounded(240)));
        }
        if (g) {
            g->reajustes += quantos;
            (comNivel ? g->comNivel : g->semNivel)++;
        }
    }
    reajustes.grava();
    if (g)
        g->niveis = int(titulos.size()) * 4;
}

} // namespace

PlanosGerados GeraPlanosCarreira(Database& db, const EmpresaGerada& empresa, const QDate& hoje)
{
    platform::db::Transaction tx(db);
    QRandomGenerator rnd(20261218);
    PlanosGerados g;
    planosDe(db, empresa.empresaId, hoje, rnd, &g);
    planosDe(db, empresa.gemeaId, hoje, rnd, nullptr);
    tx.commit();
    return g;
}

namespace {

void analisesRecentesDe(Database& db, int empresaId, const QDate& hoje, QRandomGenerator& rnd, AnalisesRecentes* g)
{
    const auto fator = [&rnd] { return QString::number(int(rnd.bounded(41)) - 20); };
    Lote analises(db, QStringLiteral("HistoricoAPR"), {"EmpresaID", "ColaboradorID", "A", "C", "E", "R", "RealizadoEm"});
    for (int pessoa : contratadosDe(db, empresaId)) {
        if (rnd.bounded(10) == 0)
            continue;
        const int quantas = 1 + int(rnd.bounded(3));
        for (int n = 0; n < quantas; ++n)
            analises.linha({empresaId, pessoa, fator(), fator(), fator(), fator(),
                            QDateTime(hoje.addDays(-int(rnd.bounded(730))), QTime(8 + int(rnd.bounded(10)), 0))});
        if (g) {
            ++g->analisados;
            g->analises += quantas;
        }
    }
    analises.grava();
}

} // namespace

AnalisesRecentes GeraAnalisesRecentes(Database& db, const EmpresaGerada& empresa, const QDate& hoje)
{
    platform::db::Transaction tx(db);
    QRandomGenerator rnd(20250510);
    AnalisesRecentes g;
    analisesRecentesDe(db, empresa.empresaId, hoje, rnd, &g);
    analisesRecentesDe(db, empresa.gemeaId, hoje, rnd, nullptr);
    tx.commit();
    return g;
}

} // namespace kvbench
