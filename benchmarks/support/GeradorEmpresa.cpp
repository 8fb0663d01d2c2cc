#include "support/GeradorEmpresa.h"

#include "platform/Money.h"

#include <QDate>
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

// Values per statement: enough that the statements' own cost vanishes. More gain nothing:
// Qt's SQLite driver looks every bound position up in a list, a cost that grows with the
// statement.
constexpr int kValoresPorComando = 300;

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
        , m_porComando(std::max(1, kValoresPorComando / int(m_colunas.size())))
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
            if (m_colaboradores.linhas() >= 500)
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

} // namespace kvbench
