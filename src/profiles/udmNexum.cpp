#include "profiles/udmNexum.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"

#include <QDebug>
#include <QLocale>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlQuery>

TdmNexum* dmNexum = nullptr;

using platform::db::Database;

namespace {

const QString kSqlUltimaAnalise = QStringLiteral(
    "select A, C, E, R from HistoricoAPR where EmpresaID = :EmpresaID and ColaboradorID = :ColaboradorID "
    "order by case when RealizadoEm is null then 1 else 0 end, RealizadoEm desc, HistoricoAPRID desc limit 1");

const QString kSqlUltimoPreMapeamento = QStringLiteral(
    "select A, C, E, R from PreMapeamento where EmpresaID = :EmpresaID and ColaboradorID = :ColaboradorID "
    "order by case when DataHora is null then 1 else 0 end, DataHora desc, PreMapeamentoID desc limit 1");

// The type words are the ideal profile's, the values the option's.
const QString kSqlOpcoesPerfilIdeal = QStringLiteral(
    "select pc.Opcao, pc.A, pc.C, pc.E, pc.R, "
    "ai.ATipoPos, ai.ATipoNeg, ai.CTipoPos, ai.CTipoNeg, ai.ETipoPos, ai.ETipoNeg, ai.RTipoPos, ai.RTipoNeg "
    "from AreaAtividadePerfilIdeal ai "
    "inner join PerfilIdealCargo pc on pc.AreaAtividadePerfilIdealID = ai.AreaAtividadePerfilIdealID "
    "where ai.AreaAtividadeID = :AreaAtividadeID and ai.EmpresaID = :EmpresaID "
    "order by pc.Opcao, ai.AreaAtividadePerfilIdealID, pc.PerfilIdealCargoID");

// Every function's options of the company, for a list of many functions (the best function
// for a person): the columns of kSqlOpcoesPerfilIdeal after the function's key.
const QString kSqlOpcoesPerfisIdeais = QStringLiteral(
    "select ai.AreaAtividadeID, pc.Opcao, pc.A, pc.C, pc.E, pc.R, "
    "ai.ATipoPos, ai.ATipoNeg, ai.CTipoPos, ai.CTipoNeg, ai.ETipoPos, ai.ETipoNeg, ai.RTipoPos, ai.RTipoNeg "
    "from AreaAtividadePerfilIdeal ai "
    "inner join PerfilIdealCargo pc on pc.AreaAtividadePerfilIdealID = ai.AreaAtividadePerfilIdealID "
    "where ai.EmpresaID = :EmpresaID "
    "order by ai.AreaAtividadeID, pc.Opcao, ai.AreaAtividadePerfilIdealID, pc.PerfilIdealCargoID");

const QString kSqlEquipeNexica = QStringLiteral(
    "select TCReferencia, A, C, E, R, AC, AR, ER from EquipeNexica order by EquipeNexicaID");

Database& conexao()
{
    if (!dm)
        throw platform::Error(QStringLiteral("O módulo de dados principal não foi criado."));
    return dm->sqlConnMSSQL();
}

// The four factors of the first row of a query of "A, C, E, R" stored as text.
std::optional<FatoresPerfil> fatoresDaLinha(QSqlQuery& q, const char* tabela)
{
    const auto fim = qScopeGuard([&q] { q.finish(); });
    if (!q.next())
        return std::nullopt;
    int v[4];
    static const char* const letras[4] = {"A", "C", "E", "R"};
    for (int k = 0; k < 4; ++k) {
        const std::optional<int> f = LeFatorPerfil(q.value(k));
        if (!f)
            throw platform::Error(QStringLiteral("O fator %1 de %2 não é um número inteiro: \"%3\".")
                                      .arg(QLatin1String(letras[k]), QLatin1String(tabela), q.value(k).toString()));
        v[k] = *f;
    }
    return FatoresPerfil{v[0], v[1], v[2], v[3]};
}

QString aspas(const QString& texto)
{
    QString t = texto;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The sign words of the filter: every "média" becomes "-", unless all four are "média" or
// the four are exactly "+", "-", "-", "média".
struct Sinais {
    QString A, C, E, R;
};

Sinais sinaisDoFiltro(int A, int C, int E, int R)
{
    Sinais s{RetornaSinalFator(A), RetornaSinalFator(C), RetornaSinalFator(E), RetornaSinalFator(R)};
    const QString media = PalavrasPerfil::Media.toString();
    const bool todasMedia = s.A == media && s.C == media && s.E == media && s.R == media;
    const bool excecao = s.A == QLatin1String("+") && s.C == QLatin1String("-") && s.E == QLatin1String("-") && s.R == media;
    if (!todasMedia && !excecao)
        for (QString* x : {&s.A, &s.C, &s.E, &s.R})
            if (*x == media)
                *x = QStringLiteral("-");
    return s;
}

int toInt(const QVariant& v)
{
    return v.isNull() ? 0 : v.toInt();
}

// One option of an ideal profile from a row whose columns from `c` are Opcao, A, C, E, R and
// the eight type words. A factor without a type word keeps the previous option's type
// (`tipos`, carried from row to row); fundamental at first.
OpcaoPerfilIdeal opcaoDaLinha(const QSqlQuery& q, int c, TiposFatores& tipos)
{
    TipoFatorIdeal* const tipo[4] = {&tipos.A, &tipos.C, &tipos.E, &tipos.R};
    for (int k = 0; k < 4; ++k) {
        // Positive side first, then the negative side, whose word wins.
        for (int lado = 0; lado < 2; ++lado)
            if (const std::optional<TipoFatorIdeal> t = LeTipoFatorIdeal(q.value(c + 5 + 2 * k + lado).toString()))
                *tipo[k] = *t;
    }
    return {toInt(q.value(c)), {toInt(q.value(c + 1)), toInt(q.value(c + 2)), toInt(q.value(c + 3)), toInt(q.value(c + 4))}, tipos};
}

// A statement prepared once on a connection and run again with new values. A statement the
// connection no longer knows (closed, lost, reopened) is prepared again; a failure then goes
// through Database::query, which reconnects and raises the database's message.
class ConsultaReutilizada {
public:
    explicit ConsultaReutilizada(QString sql) : m_sql(std::move(sql)) {}

    QSqlQuery& executa(Database& db, const platform::db::Params& valores)
    {
        if (m_q && m_conexao == db.connectionName() && executaPreparada(valores))
            return *m_q;
        m_q.reset();
        m_q.emplace(db.query(m_sql, valores));
        m_conexao = db.connectionName();
        return *m_q;
    }

private:
    bool executaPreparada(const platform::db::Params& valores)
    {
        if (!m_q->driver() || !m_q->driver()->isOpen())
            return false;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            m_q->bindValue(QLatin1Char(':') + it.key(), Database::bindable(it.value()));
        return m_q->exec();
    }

    QString m_sql;
    QString m_conexao;
    std::optional<QSqlQuery> m_q;
};

} // namespace

struct TdmNexum::Consultas {
    ConsultaReutilizada analise{kSqlUltimaAnalise};
    ConsultaReutilizada preMapeamento{kSqlUltimoPreMapeamento};
    ConsultaReutilizada opcoes{kSqlOpcoesPerfilIdeal};
};

// ---- Values ------------------------------------------------------------------------------

std::optional<int> LeFatorPerfil(const QVariant& Texto)
{
    if (Texto.isNull())
        return std::nullopt;
    bool ok = false;
    const int v = Texto.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

int LeFatorPerfilObrigatorio(const QVariant& Texto, const QString& Fator)
{
    const std::optional<int> v = LeFatorPerfil(Texto);
    if (!v)
        throw platform::Error(QStringLiteral("O fator %1 da análise de perfil não é um número inteiro: \"%2\".")
                                  .arg(Fator, Texto.toString()));
    return *v;
}

std::optional<TipoFatorIdeal> LeTipoFatorIdeal(const QString& Palavra)
{
    const QString p = Palavra.trimmed().toLower();
    if (p == QLatin1String("fundamental"))
        return TipoFatorIdeal::Fundamental;
    if (p == QLatin1String("preferencial"))
        return TipoFatorIdeal::Preferencial;
    if (p == QLatin1String("opcional"))
        return TipoFatorIdeal::Opcional;
    return std::nullopt;
}

QList<double> PontuaOpcoes(const QList<OpcaoPerfilIdeal>& Opcoes, const FatoresPerfil& Pessoa)
{
    QList<double> notas;
    notas.reserve(Opcoes.size());
    for (const OpcaoPerfilIdeal& o : Opcoes)
        notas.append(CalculaPontuacaoCompatibilidade(o.Fatores, o.Tipos, Pessoa).total);
    return notas;
}

QString FormataPontuacao(double Pontuacao)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toString(Pontuacao, 'f', 2);
}

QStringList FormataPontuacoes(const QList<double>& Pontuacoes)
{
    QStringList textos;
    textos.reserve(Pontuacoes.size());
    for (double p : Pontuacoes)
        textos.append(FormataPontuacao(p));
    return textos;
}

// ---- Team reference key -------------------------------------------------------------------

QString MontaFiltroEquipeNexica(int A, int C, int E, int R, int Modo)
{
    if (Modo < 1 || Modo > 3)
        return {};
    const Sinais s = sinaisDoFiltro(A, C, E, R);
    const QString variavel = aspas(PalavrasPerfil::Variavel.toString());
    const QString rAC = aspas(RetornaRelacaoFatores(A, C, QStringLiteral("A"), QStringLiteral("C")));
    const QString rAR = aspas(RetornaRelacaoFatores(A, R, QStringLiteral("A"), QStringLiteral("R")));
    const QString rER = aspas(RetornaRelacaoFatores(E, R, QStringLiteral("E"), QStringLiteral("R")));

    QString t = QStringLiteral("A =") + aspas(s.A) + QStringLiteral(" and ") + QStringLiteral("C =") + aspas(s.C)
        + QStringLiteral(" and ") + QStringLiteral("E =") + aspas(s.E) + QStringLiteral(" and ") + QStringLiteral("R =")
        + aspas(s.R) + QStringLiteral(" and ");
    t += QStringLiteral("( AC =") + rAC + QStringLiteral(" or AC = ") + variavel;
    if (Modo == 3)
        t += QStringLiteral(" or AC = ") + aspas(QStringLiteral("A>C"));
    t += QStringLiteral(") and ") + QStringLiteral("( AR =") + rAR + QStringLiteral(" or AR = ") + variavel + QStringLiteral(" )");
    if (Modo >= 2)
        t += QStringLiteral(" and ( ER =") + rER + QStringLiteral(" or ") + QStringLiteral("ER = ") + variavel + QStringLiteral(" )");
    return t;
}

bool AtendeFiltroEquipeNexica(const PadraoEquipeNexica& Padrao, int A, int C, int E, int R, int Modo)
{
    if (Modo < 1 || Modo > 3)
        return false;
    const Sinais s = sinaisDoFiltro(A, C, E, R);
    if (Padrao.A != s.A || Padrao.C != s.C || Padrao.E != s.E || Padrao.R != s.R)
        return false;
    const auto relacao = [](const QString& coluna, const QString& valor) {
        return coluna == valor || coluna == PalavrasPerfil::Variavel;
    };
    const QString rAC = RetornaRelacaoFatores(A, C, QStringLiteral("A"), QStringLiteral("C"));
    if (!relacao(Padrao.AC, rAC) && !(Modo == 3 && Padrao.AC == QLatin1String("A>C")))
        return false;
    if (!relacao(Padrao.AR, RetornaRelacaoFatores(A, R, QStringLiteral("A"), QStringLiteral("R"))))
        return false;
    if (Modo >= 2 && !relacao(Padrao.ER, RetornaRelacaoFatores(E, R, QStringLiteral("E"), QStringLiteral("R"))))
        return false;
    return true;
}

QString ProcuraTCReferencia(const QList<PadraoEquipeNexica>& Padroes, int A, int C, int E, int R)
{
    // The first passing pattern of a mode and whether it was the only one.
    const auto procura = [&](int modo, bool& unico) -> const PadraoEquipeNexica* {
        const PadraoEquipeNexica* primeiro = nullptr;
        unico = false;
        for (const PadraoEquipeNexica& p : Padroes) {
            if (!AtendeFiltroEquipeNexica(p, A, C, E, R, modo))
                continue;
            if (primeiro) {
                unico = false;
                return primeiro;
            }
            primeiro = &p;
            unico = true;
        }
        return primeiro;
    };
    bool unico = false;
    const PadraoEquipeNexica* achado = procura(1, unico);
    if (!unico)
        achado = procura(2, unico);
    if (!unico)
        achado = procura(3, unico);
    return achado ? achado->TCReferencia : QString();
}

// ---- The data module --------------------------------------------------------------------

TdmNexum::TdmNexum(QObject* parent)
    : QObject(parent), m_consultas(std::make_unique<Consultas>())
{
    setObjectName(QStringLiteral("dmNexum"));
}

TdmNexum::~TdmNexum() = default;

QList<OpcaoPerfilIdeal> TdmNexum::LeOpcoesPerfilIdeal(int AreaAtividadeID, int EmpresaID)
{
    QSqlQuery& q = m_consultas->opcoes.executa(conexao(), {{QStringLiteral("AreaAtividadeID"), AreaAtividadeID},
                                                            {QStringLiteral("EmpresaID"), EmpresaID}});
    const auto fim = qScopeGuard([&q] { q.finish(); });
    QList<OpcaoPerfilIdeal> opcoes;
    TiposFatores tipos;
    while (q.next())
        opcoes.append(opcaoDaLinha(q, 0, tipos));
    return opcoes;
}

QHash<int, QList<OpcaoPerfilIdeal>> TdmNexum::LeOpcoesPerfisIdeais(const QList<int>& Areas, int EmpresaID)
{
    QHash<int, QList<OpcaoPerfilIdeal>> porArea;
    for (int area : Areas)
        porArea.insert(area, {});
    if (porArea.isEmpty())
        return porArea;
    // The company's options of every function in one read, each function's in the order of
    // the statement of one function; the types carry over within a function only.
    QSqlQuery q = conexao().query(kSqlOpcoesPerfisIdeais, {{QStringLiteral("EmpresaID"), EmpresaID}});
    int atual = 0;
    bool primeira = true;
    TiposFatores tipos;
    while (q.next()) {
        const int area = toInt(q.value(0));
        if (primeira || area != atual) {
            atual = area;
            primeira = false;
            tipos = TiposFatores();
        }
        const auto it = porArea.find(area);
        if (it != porArea.end())
            it->append(opcaoDaLinha(q, 1, tipos));
    }
    return porArea;
}

std::optional<FatoresPerfil> TdmNexum::LeUltimaAnalise(int ColaboradorID, int EmpresaID)
{
    QSqlQuery& q = m_consultas->analise.executa(conexao(), {{QStringLiteral("EmpresaID"), EmpresaID},
                                                             {QStringLiteral("ColaboradorID"), ColaboradorID}});
    return fatoresDaLinha(q, "HistoricoAPR");
}

std::optional<FatoresPerfil> TdmNexum::LeUltimoPreMapeamento(int ColaboradorID, int EmpresaID)
{
    QSqlQuery& q = m_consultas->preMapeamento.executa(conexao(), {{QStringLiteral("EmpresaID"), EmpresaID},
                                                                   {QStringLiteral("ColaboradorID"), ColaboradorID}});
    return fatoresDaLinha(q, "PreMapeamento");
}

QList<double> TdmNexum::pontua(bool PreMapeamento, int AreaAtividadeID, int ColaboradorID, int EmpresaID)
{
    try {
        const std::optional<FatoresPerfil> pessoa = PreMapeamento ? LeUltimoPreMapeamento(ColaboradorID, EmpresaID)
                                                                  : LeUltimaAnalise(ColaboradorID, EmpresaID);
        if (!pessoa)
            return {};
        return PontuaOpcoes(LeOpcoesPerfilIdeal(AreaAtividadeID, EmpresaID), *pessoa);
    } catch (const std::exception& e) {
        // Screens treat an empty list as "no score"; the reason goes to the log only.
        qWarning().noquote() << QStringLiteral("dmNexum: compatibilidade (%1) de ColaboradorID %2 com AreaAtividadeID %3 "
                                               "na EmpresaID %4 não calculada: %5")
                                    .arg(PreMapeamento ? QStringLiteral("PreMapeamento") : QStringLiteral("HistoricoAPR"))
                                    .arg(ColaboradorID)
                                    .arg(AreaAtividadeID)
                                    .arg(EmpresaID)
                                    .arg(platform::errorText(e));
        return {};
    }
}

QList<double> TdmNexum::PontuacoesCompatibilidade(int AreaAtividadeID, int ColaboradorID, int EmpresaID)
{
    return pontua(false, AreaAtividadeID, ColaboradorID, EmpresaID);
}

QList<double> TdmNexum::PontuacoesCompatibilidadePreMapeamento(int AreaAtividadeID, int ColaboradorID, int EmpresaID)
{
    return pontua(true, AreaAtividadeID, ColaboradorID, EmpresaID);
}

QStringList TdmNexum::CalculaCompatibilidadePerfil(int AreaAtividadeID, int ColaboradorID, int EmpresaID)
{
    return FormataPontuacoes(PontuacoesCompatibilidade(AreaAtividadeID, ColaboradorID, EmpresaID));
}

QStringList TdmNexum::CalculaCompatibilidadePerfilPreMapeamento(int AreaAtividadeID, int ColaboradorID)
{
    if (!dm) {
        qWarning() << "dmNexum: pré-mapeamento sem sessão";
        return {};
    }
    return FormataPontuacoes(PontuacoesCompatibilidadePreMapeamento(AreaAtividadeID, ColaboradorID, dm->EmpresaID));
}

const QList<PadraoEquipeNexica>& TdmNexum::PadroesEquipeNexica()
{
    if (!m_padroes) {
        QList<PadraoEquipeNexica> padroes;
        QSqlQuery q = conexao().query(kSqlEquipeNexica);
        while (q.next())
            padroes.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()});
        m_padroes = std::move(padroes);
    }
    return *m_padroes;
}

void TdmNexum::DescartaEquipeNexica()
{
    m_padroes.reset();
}

QString TdmNexum::RetornaTCReferencia(int A, int C, int E, int R)
{
    return ProcuraTCReferencia(PadroesEquipeNexica(), A, C, E, R);
}

// ---- Readings of an analysis on a dataset --------------------------------------------------

void AdicionaLeiturasAnalise(platform::db::DataSet& HistoricoAPR, VarianteLeitura Variante)
{
    using platform::db::FieldType;
    using platform::db::Record;
    // Integers of the row; nothing when any is missing.
    const auto inteiros = [](const Record& r, std::initializer_list<const char*> campos) -> std::optional<QList<int>> {
        QList<int> v;
        for (const char* c : campos) {
            const QVariant x = r.value(QLatin1String(c));
            bool ok = false;
            const int i = x.toInt(&ok);
            if (x.isNull() || !ok)
                return std::nullopt;
            v.append(i);
        }
        return v;
    };

    HistoricoAPR.addCalculatedField(QStringLiteral("calcMapeadoEm"), FieldType::String, [](const Record& r) -> QVariant {
        const QDate d = Database::toDate(r.value(QStringLiteral("RealizadoEm")));
        return d.isValid() ? QStringLiteral("Mapeado em ") + RetornaDataPorExtenso(d) : QString();
    });
    HistoricoAPR.addCalculatedField(QStringLiteral("calcTCReferencia"), FieldType::String, [](const Record& r) -> QVariant {
        int f[4];
        static const char* const letras[4] = {"A", "C", "E", "R"};
        for (int k = 0; k < 4; ++k) {
            const std::optional<int> v = LeFatorPerfil(r.value(QLatin1String(letras[k])));
            if (!v)
                return QString();
            f[k] = *v;
        }
        if (!dmNexum)
            return QString();
        try {
            return dmNexum->RetornaTCReferencia(f[0], f[1], f[2], f[3]);
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral("dmNexum: padrões de EquipeNexica não lidos: ") + platform::errorText(e);
            return QString();
        }
    });
    HistoricoAPR.addCalculatedField(QStringLiteral("calcEnergia"), FieldType::String, [inteiros](const Record& r) -> QVariant {
        const auto v = inteiros(r, {"ECP", "ENS"});
        return v ? LeituraEnergia(v->at(0), v->at(1)) : QString();
    });
    HistoricoAPR.addCalculatedField(QStringLiteral("calcMoral"), FieldType::String,
                                    [inteiros, Variante](const Record& r) -> QVariant {
                                        const auto v = inteiros(r, {"ECP", "ENS"});
                                        return v ? LeituraMoral(v->at(0), v->at(1), Variante) : QString();
                                    });
    HistoricoAPR.addCalculatedField(QStringLiteral("calcAproveitamento"), FieldType::String,
                                    [inteiros](const Record& r) -> QVariant {
                                        const auto v = inteiros(r, {"EDMAX", "EDMIN"});
                                        return v ? LeituraAproveitamento(v->at(0), v->at(1)) : QString();
                                    });
    HistoricoAPR.addCalculatedField(QStringLiteral("calcDecisao"), FieldType::String,
                                    [inteiros, Variante](const Record& r) -> QVariant {
                                        const auto v = inteiros(r, {"ED"});
                                        return v ? LeituraDecisao(v->at(0), Variante) : QString();
                                    });
}
