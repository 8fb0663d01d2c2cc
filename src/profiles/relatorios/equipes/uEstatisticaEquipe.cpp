/*
 * Turns the latest profile analysis of each distinct team member into words, counts the words and
 * converts the counts into shares for the charts. CalculaEstatisticaEquipes runs the chain: it
 * finds the members, reads their analyses at once, then words and counts them person by person.
 * The shares come last, because they need the complete counts and change them in place. The chart
 * functions work from the shares alone and need no database.
 */
#include "uEstatisticaEquipe.h"

#include "platform/Error.h"
#include "platform/db/Database.h"
#include "profiles/LeiturasPerfil.h"
#include "profiles/equipes/uPontuacaoEquipe.h"
#include "profiles/udmNexum.h"
#include "profiles/uOrdemNomes.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

using platform::db::Database;

namespace {

// Delphi colours are $BBGGRR: $C0C0C0 is silver, $FF8888 a light blue.
const QColor kPrimeiraFatia(0xC0, 0xC0, 0xC0);
// The byte order is turned round for QColor: $FF8888 has blue FF, green 88 and red 88, so red
// comes first here as 0x88 and blue last as 0xFF.
const QColor kSegundaFatia(0x88, 0x88, 0xFF);

// Share of the first count in the sum of both, from 0 to 100. With 3 and 1 it gives 75; with 0 and
// 0 it gives 0 instead of dividing by zero. The casts keep the division from being cut to a whole
// number.
double parte(int Quantidade, int Outra)
{
    const int total = Quantidade + Outra;
    return total == 0 ? 0.0 : double(Quantidade) / double(total) * 100.0;
}

// Members of the company's teams that are people of the company, in team then membership order.
// (The person's company is checked in C++: a filter on it would lead SQLite to walk every
// person against every team.)
const QString kSqlMembros = QStringLiteral(
    "select M.EquipeID, M.ColaboradorID, C.EmpresaID from Equipe E "
    "inner join EquipeMembro M on M.EquipeID = E.EquipeID "
    "inner join Colaborador C on C.ColaboradorID = M.ColaboradorID "
    "where E.EmpresaID = :EmpresaID order by M.EquipeID, M.ColaboradorID");

} // namespace

// Four words come from a single factor and three from a pair of factors. The name is cut to 50
// characters. Without ED the decision style stays empty, and ContaLeituras then counts it on
// neither side.
LeiturasPessoaEquipe LeiturasDaAnalise(const QString& Nome, int A, int C, int E, int R, std::optional<int> ED)
{
    LeiturasPessoaEquipe l;
    l.Nome = Nome.left(50);
    l.Acao = DescreveCooperativoProAtivo(A);
    l.Comunicao = DescrevePersuasivoAnalitico(C);
    l.Estabilidade = DescrevePacienteAgil(E);
    l.Referencias = DescrevePlanejamentoInovador(R);
    l.Orientacao = DescreveResultadosPessoas(A, C);
    l.Lente = DescreveGeneralistaEspecialista(A, R);
    l.FollowUp = DescreveLivrePreocupado(E, R);
    l.EstiloDescisao = ED ? DescreveObjetivoSubjetivo(*ED) : QString();
    return l;
}

// Compares the exact words that the Descreve functions answer, accents included. A word changed
// there must be changed here too, or the person lands in a fallback count or in none.
void ContaLeituras(ContagemEstatistica& q, const LeiturasPessoaEquipe& l)
{
    // Adds exactly one to one of three counts: the first word, the other word, or "both" for
    // whatever matches neither.
    const auto tres = [](const QString& v, const char* um, const char* outro, int& a, int& b, int& ambos) {
        if (v == QString::fromUtf8(um))
            ++a;
        else if (v == QString::fromUtf8(outro))
            ++b;
        else
            ++ambos;
    };
    tres(l.Acao, "Pró-Ativo", "Cooperativo", q.QtdProAtivo, q.QtdCooperativo, q.QtdProCoop);
    tres(l.Comunicao, "Persuasivo", "Analítico", q.QtdPersuasivo, q.QtdAnalitico, q.QtdPerAna);
    tres(l.Estabilidade, "Paciente", "Ágil", q.QtdPaciente, q.QtdAgil, q.QtdPacAgil);
    tres(l.Referencias, "Planejamento", "Inovador", q.QtdPlanejamento, q.QtdInovador, q.QtdPlaneInovador);
    // There is no fallback here: a reading with neither word is left out, so these two counts can
    // add up to fewer than the people analysed.
    if (l.Orientacao == QLatin1String("Resultados"))
        ++q.QtdResultado;
    else if (l.Orientacao == QLatin1String("Pessoas"))
        ++q.QtdPessoa;
    // A locked reading has its own count and stays out of the Generalista and Especialista shares.
    // The last branch takes every remaining word.
    if (l.Lente == PalavrasPerfil::Travado)
        ++q.QtdTravado;
    else if (l.Lente == QLatin1String("Generalista"))
        ++q.QtdGeneralista;
    else
        ++q.QtdEspecialista;
    if (l.FollowUp == QLatin1String("Livre"))
        ++q.QtdLivre;
    else if (l.FollowUp == QLatin1String("Preocupado"))
        ++q.QtdPreocupado;
    // The plain and the "Muito" form count alike.
    if (l.EstiloDescisao == QLatin1String("Objetivo") || l.EstiloDescisao == QLatin1String("Muito Objetivo"))
        ++q.QtdObjetivo;
    else if (l.EstiloDescisao == QLatin1String("Subjetivo") || l.EstiloDescisao == QLatin1String("Muito Subjetivo"))
        ++q.QtdSubjetivo;
}

PorcentagensEstatistica CalculaPorcentagens(ContagemEstatistica& q)
{
    // These additions must come before the shares. A person who is both weighs on each side, so
    // the two counts of a pair can exceed the number of people.
    q.QtdProAtivo += q.QtdProCoop;
    q.QtdCooperativo += q.QtdProCoop;
    q.QtdPersuasivo += q.QtdPerAna;
    q.QtdAnalitico += q.QtdPerAna;
    q.QtdPaciente += q.QtdPacAgil;
    q.QtdAgil += q.QtdPacAgil;
    q.QtdPlanejamento += q.QtdPlaneInovador;
    q.QtdInovador += q.QtdPlaneInovador;
    PorcentagensEstatistica p;
    p.NSProAtivo = parte(q.QtdProAtivo, q.QtdCooperativo);
    p.NSCooperativo = parte(q.QtdCooperativo, q.QtdProAtivo);
    p.NSPersuasivo = parte(q.QtdPersuasivo, q.QtdAnalitico);
    p.NSAnalitico = parte(q.QtdAnalitico, q.QtdPersuasivo);
    p.NSPaciente = parte(q.QtdPaciente, q.QtdAgil);
    p.NSAgil = parte(q.QtdAgil, q.QtdPaciente);
    p.NSPlanejamento = parte(q.QtdPlanejamento, q.QtdInovador);
    p.NSInovador = parte(q.QtdInovador, q.QtdPlanejamento);
    // These pairs have no "both" count to add, so their shares compare only the people who fell
    // clearly on one side.
    p.CFPessoas = parte(q.QtdPessoa, q.QtdResultado);
    p.CFResultados = parte(q.QtdResultado, q.QtdPessoa);
    p.CFEspecialista = parte(q.QtdEspecialista, q.QtdGeneralista);
    p.CFGeneralista = parte(q.QtdGeneralista, q.QtdEspecialista);
    p.CFLivre = parte(q.QtdLivre, q.QtdPreocupado);
    p.CFPreocupado = parte(q.QtdPreocupado, q.QtdLivre);
    // The base here is everyone listed, including members without an analysis or with no decision
    // style, so the two shares need not reach 100. With 10 listed, 4 objective and 3 subjective
    // they are 40 and 30.
    if (q.LinhasLista > 0) {
        p.NSObjetiva = double(q.QtdObjetivo) / q.LinhasLista * 100.0;
        p.NSSubjetiva = double(q.QtdSubjetivo) / q.LinhasLista * 100.0;
    }
    return p;
}

// Groups the memberships by team, then walks the teams in the order asked for and keeps the first
// sight of each person. If team 3 has people 10 and 12 and team 7 has 12 and 15, asking for 3 and
// 7 gives 10, 12, 15.
QList<int> MembrosDistintos(Database& db, qint64 EmpresaID, const QList<int>& Equipes)
{
    QHash<int, QList<int>> porEquipe;
    QSqlQuery q = db.query(kSqlMembros, {{QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next())
        if (q.value(2).toLongLong() == EmpresaID)
            porEquipe[q.value(0).toInt()].append(q.value(1).toInt());
    q.finish();
    QList<int> out;
    QSet<int> vistos;
    // A team that is not the company's has no entry, and value() then answers an empty list, so it
    // adds nobody.
    for (int equipe : Equipes)
        for (int pessoa : porEquipe.value(equipe))
            if (!vistos.contains(pessoa)) {
                vistos.insert(pessoa);
                out.append(pessoa);
            }
    return out;
}

EstatisticaEquipes CalculaEstatisticaEquipes(Database& db, qint64 EmpresaID, const QList<int>& Equipes)
{
    EstatisticaEquipes e;
    const QList<int> membros = MembrosDistintos(db, EmpresaID, Equipes);
    // Counts all distinct members, analysed or not; CalculaPorcentagens divides by it.
    e.Contagem.LinhasLista = int(membros.size());
    // The read below covers every team of the company, so its rows are checked against this set.
    const QSet<int> pedidos(membros.cbegin(), membros.cend());

    // The latest analysis in the company of every member of the company's teams, in one read
    // of the latest analyses the database keeps (UltimaAnaliseAPR): one row per member.
    struct Ultima {
        // Held in the order A, C, E, R, ED, the same as the query's columns 1 to 5.
        QVariant fatores[5];
        QString nome;
    };
    QHash<int, Ultima> ultimas;
    QSqlQuery q = db.query(
        QStringLiteral("select U.ColaboradorID, H.A, H.C, H.E, H.R, H.ED, C.Nome "
                       "from UltimaAnaliseAPR U inner join HistoricoAPR H on H.HistoricoAPRID = U.HistoricoAPRID "
                       "inner join Colaborador C on C.ColaboradorID = U.ColaboradorID "
                       "where U.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID and U.ColaboradorID in "
                       "(select M.ColaboradorID from EquipeMembro M inner join Equipe E on E.EquipeID = M.EquipeID "
                       "where E.EmpresaID = :EmpresaID)"),
        {{QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next()) {
        const int pessoa = q.value(0).toInt();
        if (!pedidos.contains(pessoa))
            continue;
        Ultima u;
        for (int k = 0; k < 5; ++k)
            u.fatores[k] = q.value(1 + k);
        u.nome = q.value(6).toString();
        ultimas.insert(pessoa, u);
    }
    q.finish();

    static const char* const letras[4] = {"A", "C", "E", "R"};
    for (int pessoa : membros) {
        const auto it = ultimas.constFind(pessoa);
        // A member without an analysis appears neither in Pessoas nor in the word counts, but is
        // still part of LinhasLista.
        if (it == ultimas.cend())
            continue;
        int v[4];
        for (int k = 0; k < 4; ++k) {
            // One unreadable factor stops the whole calculation; the error names the factor, the
            // person and the stored value, so the record can be found.
            const std::optional<int> f = LeFatorPerfil(it->fatores[k]);
            if (!f)
                throw platform::Error(QStringLiteral("O fator %1 da análise de perfil de %2 não é um número inteiro: \"%3\".")
                                          .arg(QLatin1String(letras[k]), it->nome, it->fatores[k].toString()));
            v[k] = *f;
        }
        // A null ED is kept apart from a number: it is passed on as no value.
        const std::optional<int> ed = it->fatores[4].isNull() ? std::nullopt : std::optional<int>(it->fatores[4].toInt());
        const LeiturasPessoaEquipe l = LeiturasDaAnalise(it->nome, v[0], v[1], v[2], v[3], ed);
        ContaLeituras(e.Contagem, l);
        e.Pessoas.append(l);
    }
    // Only the list shown is sorted; the counts do not depend on the order.
    OrdenaPorNome(e.Pessoas);
    e.Porcentagens = CalculaPorcentagens(e.Contagem);
    return e;
}

// Each table row pairs a label with its share, and both are copied in the same order, so the first
// label gets silver and the second light blue. A pair without people gives two slices of 0.
QList<platform::chart::ChartSpec> GraficosEstatistica(const PorcentagensEstatistica& P)
{
    const struct {
        const char* titulo;
        const char* primeira;
        double valor1;
        const char* segunda;
        double valor2;
    } pizzas[] = {
        {"Pró-Ativo vs Cooperativo", "Pró-Ativo", P.NSProAtivo, "Cooperativo", P.NSCooperativo},
        {"Persuasivo vs Analítico", "Persuasivo", P.NSPersuasivo, "Analítico", P.NSAnalitico},
        {"Paciente vs Ágil", "Paciente", P.NSPaciente, "Ágil", P.NSAgil},
        {"Planejamento vs Inovador", "Planejamento", P.NSPlanejamento, "Inovador", P.NSInovador},
        {"Pessoas vs Resultados", "Pessoas", P.CFPessoas, "Resultado", P.CFResultados},
        {"Especialista vs Generalista", "Especialista", P.CFEspecialista, "Generalista", P.CFGeneralista},
        {"Livre vs Preocupado", "Livre", P.CFLivre, "Preocupado", P.CFPreocupado},
    };
    QList<platform::chart::ChartSpec> out;
    for (const auto& p : pizzas) {
        platform::chart::ChartSpec c;
        c.title = QString::fromUtf8(p.titulo);
        c.categories = {QString::fromUtf8(p.primeira), QString::fromUtf8(p.segunda)};
        platform::chart::Series s(platform::chart::SeriesKind::Pie, c.title, {p.valor1, p.valor2});
        s.sliceColors = {kPrimeiraFatia, kSegundaFatia};
        c.series.push_back(s);
        c.legendTitle = QStringLiteral("Legenda:");
        c.legendAlignment = Qt::AlignBottom;
        out.append(c);
    }
    return out;
}

// Keeps the order of GraficosEstatistica, so a picture and its chart share the same position.
QList<QImage> ImagensEstatistica(const PorcentagensEstatistica& P)
{
    QList<QImage> out;
    for (const platform::chart::ChartSpec& c : GraficosEstatistica(P))
        out.append(platform::chart::renderChart(c, QSize(800, 600), 2.0));
    return out;
}

// Compares only the number of names, so Marcadas must come from the listed teams. Two marked out
// of five gives "A, B.". The first test keeps an empty list, with 0 marked of 0 listed, from
// reading as all teams.
QString TextoEquipesEstatistica(const QStringList& Marcadas, int Listadas)
{
    if (!Marcadas.isEmpty() && Marcadas.size() == Listadas)
        return QStringLiteral("Todas as Equipes da Empresa.");
    return Marcadas.join(QStringLiteral(", ")) + QLatin1Char('.');
}
