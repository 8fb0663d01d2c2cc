#include "support/GeradorEmpresa.h"

#include "platform/Money.h"

#include <QDate>
#include <QRandomGenerator>
#include <QStringList>

namespace kvbench {

namespace {

using platform::Money;
using platform::db::Database;
using platform::db::Params;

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
const char* const kTiposDemissao[] = {"S", "J", "P", "A"};

struct Contagem {
    int contratados = 0, demitidos = 0, candidatos = 0, rejeitados = 0, periodos = 0;
};

class Gerador {
public:
    Gerador(Database& db, quint32 semente) : m_db(db), m_rnd(semente) {}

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
            const int pessoa = this->pessoa(empresaId, lojas, cargos, i, rejeitado);
            if (contratado) {
                ++c.contratados;
                QDate admissao = data(2008, 2025);
                if (int(m_rnd.bounded(100)) < o.recontratados) {
                    const QDate antes = admissao.addYears(-3);
                    periodo(empresaId, pessoa, antes, antes.addMonths(18));
                    ++c.periodos;
                }
                periodo(empresaId, pessoa, admissao, {});
                ++c.periodos;
                for (int n = int(m_rnd.bounded(4)); n > 0; --n)
                    m_db.execute(QStringLiteral("insert into ColaboradorCarteiraAtualizacao (ColaboradorID, EmpresaID, "
                                                "DataAtualizacao, Motivo) values (:p, :e, :d, :m)"),
                                 {{"p", pessoa}, {"e", empresaId}, {"d", data(2018, 2025).startOfDay()},
                                  {"m", QStringLiteral("Atualização anual")}});
            } else if (demitido) {
                ++c.demitidos;
                for (int n = 1 + int(m_rnd.bounded(100) < 30); n > 0; --n) {
                    const QDate admissao = data(2005, 2023);
                    periodo(empresaId, pessoa, admissao, admissao.addDays(90 + m_rnd.bounded(2000)));
                    ++c.periodos;
                }
            } else if (rejeitado) {
                ++c.rejeitados;
            } else {
                ++c.candidatos;
            }
        }
        return c;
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

    int pessoa(int empresaId, const QList<int>& lojas, const QList<int>& cargos, int i, bool rejeitado)
    {
        const QString n = nome(i);
        const QString primeiro = n.section(QLatin1Char(' '), 0, 0);
        return int(m_db.insertReturningId(
            QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
            {{"EmpresaID", empresaId},
             {"Nome", n},
             {"Apelido", primeiro},
             {"Tipo", kTipos[i % kTipos.size()]},
             {"Email", QStringLiteral("%1.%2@exemplo.com.br").arg(primeiro.toLower()).arg(i)},
             {"Telefone", QStringLiteral("(44) 3%1-%2").arg(200 + i % 800).arg(1000 + i % 9000)},
             {"Celular", QStringLiteral("(44) 9%1-%2").arg(8000 + i % 2000).arg(1000 + (i * 7) % 9000)},
             {"CelularAlternativo", i % 5 ? QVariant() : QVariant(QStringLiteral("(41) 99876-%1").arg(1000 + i % 9000))},
             {"TituloID", cargos[i % cargos.size()]},
             {"EmpresaIDFilial", lojas[i % lojas.size()]},
             {"DataNascimento", data(1960, 2004)},
             {"Sexo", i % 2 ? QStringLiteral("Feminino") : QStringLiteral("Masculino")},
             {"Deficiente", 0},
             {"Rejeitado", rejeitado ? 1 : 0},
             {"CriadoEm", data(2015, 2025).startOfDay()}}));
    }

    void periodo(int empresaId, int pessoa, const QDate& admissao, const QDate& rescisao)
    {
        const bool horista = m_rnd.bounded(10) == 0;
        const Money salario = horista ? Money::fromUnits(125000 + 50 * m_rnd.bounded(9500))
                                      : Money::fromUnits(15000000 + 100 * m_rnd.bounded(1350000));
        Params p{{"EmpresaID", empresaId},
                 {"ColaboradorID", pessoa},
                 {"Salario", salario.toDatabase()},
                 {"DataAdmissao", admissao},
                 {"Tipo", horista ? QStringLiteral("H") : QStringLiteral("M")},
                 {"DataInicioFerias", admissao},
                 {"TipoPagamento", 1},
                 {"TemValeTransporte", m_rnd.bounded(2)},
                 {"DataHoraRegistro", admissao.startOfDay()}};
        if (rescisao.isValid()) {
            p.insert(QStringLiteral("DataRescisao"), rescisao);
            p.insert(QStringLiteral("TipoDemissao"), QString::fromLatin1(kTiposDemissao[m_rnd.bounded(4)]));
            p.insert(QStringLiteral("ValorDemissao"), salario.scaled(3, 2).toDatabase());
        }
        const qint64 id = m_db.insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"),
                                                 QStringLiteral("ColaboradorAdmissaoRescisaoID"), p);
        // The first trial period and its extension, 45 days each.
        for (int n = 0; n < 2; ++n)
            m_db.execute(QStringLiteral("insert into ColaboradorAdmissaoRescisaoExp (ColaboradorAdmissaoRescisaoID, "
                                        "DataInicio, DataTermino) values (:p, :i, :t)"),
                         {{"p", id}, {"i", admissao.addDays(45 * n)}, {"t", admissao.addDays(45 * n + 44)}});
    }

    Database& m_db;
    QRandomGenerator m_rnd;
};

} // namespace

EmpresaGerada GeraEmpresa(Database& db, const OpcoesGerador& opcoes)
{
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
    tx.commit();
    return e;
}

} // namespace kvbench
