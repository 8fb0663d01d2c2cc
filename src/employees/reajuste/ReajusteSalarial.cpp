#include "employees/reajuste/ReajusteSalarial.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include "core/uValores.h"
#include "jobs/PlanoCarreira.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <map>
#include <vector>

using platform::Money;
using platform::db::Database;
using platform::db::Params;

namespace {

constexpr qint64 kCem = 100 * Money::Scale; // 100 %, in ten-thousandths

// value × numerator / denominator, to the cent (rounded once, half away from zero).
Money aoCentavo(Money valor, qint64 numerador, qint64 denominador)
{
    return valor.scaled(numerador, denominador * 100) * 100;
}

QCollator collator()
{
    QCollator c{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

} // namespace

QChar CodigoMotivo(MotivoReajuste motivo)
{
    return QChar::fromLatin1(char(motivo));
}

QString TextoMotivo(const QString& codigo)
{
    if (codigo == QLatin1String("D"))
        return QStringLiteral("Dissídio");
    if (codigo == QLatin1String("M"))
        return QStringLiteral("Meritismo");
    if (codigo == QLatin1String("O"))
        return QStringLiteral("Outros");
    return QStringLiteral("-");
}

std::optional<Money> LeNumeroDigitado(const QString& texto, bool pontoViraVirgula)
{
    QString t = texto.trimmed();
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    if (pontoViraVirgula)
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    static const QRegularExpression numero(QStringLiteral("^-?(\\d+(,\\d*)?|,\\d+)$"));
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return Money::parse(t);
}

// ---- rows ---------------------------------------------------------------------------------

QString ColaboradorReajuste::Idade(const QDate& hoje) const
{
    if (!DataNascimento.isValid())
        return QStringLiteral("-");
    return QString::number(qint64(double(DataNascimento.daysTo(hoje)) / 365.25)) + QStringLiteral(" anos");
}

QString ColaboradorReajuste::TempoCasa(const QDate& hoje) const
{
    if (!DataAdmissao.isValid())
        return QStringLiteral("-");
    const qint64 meses = qint64(double(DataAdmissao.daysTo(hoje)) / 30.4375);
    if (meses < 12)
        return QString::number(meses) + QStringLiteral(" Meses");
    if (meses % 12 == 0)
        return QString::number(meses / 12) + QStringLiteral(" Anos");
    return QString::number(meses / 12) + QStringLiteral(" Anos e ") + QString::number(meses % 12) + QStringLiteral(" Meses");
}

QString ColaboradorReajuste::UltimoReajuste() const
{
    return UltimoReajusteData.isValid() ? UltimoReajusteData.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-");
}

ColaboradorReajuste::Situacao ColaboradorReajuste::situacao() const
{
    if (!Simulado || MotivoNovo == QLatin1String("D"))
        return Situacao::Nenhuma;
    if (SalarioMaximo > Money() && SalarioMensal(SalarioNovo, Tipo) > SalarioMaximo)
        return Ordem < 2 ? Situacao::AcimaDoTopo : Situacao::AcimaDoLimite;
    return SalarioNovo > Money() ? Situacao::DentroDoLimite : Situacao::Nenhuma;
}

bool FiltroReajuste::passa(const ColaboradorReajuste& c) const
{
    if (!MotivoUltimo.isEmpty() && c.MotivoUltimo != MotivoUltimo)
        return false;
    bool algum = false;
    bool passou = false;
    const QString nome = Nome.trimmed();
    if (!nome.isEmpty()) {
        algum = true;
        passou = passou || c.Nome.contains(nome, Qt::CaseInsensitive);
    }
    if (SemReajuste) {
        algum = true;
        passou = passou || !c.Reajustado;
    }
    if (MaisDeUmAno) {
        algum = true;
        passou = passou || c.Tempo >= 1;
    }
    if (MenorQue) {
        algum = true;
        // A person without adjustments in the year has no percentage to compare.
        passou = passou || (c.Porcentagem && *c.Porcentagem < *MenorQue);
    }
    return !algum || passou;
}

// ---- the collective adjustment ------------------------------------------------------------

QList<ColaboradorReajuste> ReajusteSalarial::Carrega(const QDate& hoje, qint64 EquipeID)
{
    // What the grid shows, read once each with positional values (a large company's list is
    // tens of thousands of rows): the people, their open period, their adjustments, their teams.
    Params p{{QStringLiteral("EmpresaID"), m_empresa}};
    QString sql = QStringLiteral(
                      "select C.ColaboradorID, C.Nome, C.DataNascimento, C.TituloID, C.TituloPlanoCarreiraID, "
                      "T.Titulo as Cargo, P.Titulo as Plano, P.SalarioFim, P.Ordem from Colaborador C "
                      "left join Titulo T on T.TituloID = C.TituloID and T.EmpresaID = C.EmpresaID "
                      "left join TituloPlanoCarreira P on P.TituloPlanoCarreiraID = C.TituloPlanoCarreiraID "
                      "and P.TituloID in (select TituloID from Titulo where EmpresaID = :EmpresaID) where ")
        + CondicaoSituacao(SituacaoColaborador::Contratados);
    if (EquipeID > 0) {
        sql += QStringLiteral(" and C.ColaboradorID in (select EM.ColaboradorID from EquipeMembro EM "
                              "inner join Equipe E on E.EquipeID = EM.EquipeID "
                              "where E.EmpresaID = :EmpresaID and E.EquipeID = :EquipeID)");
        p.insert(QStringLiteral("EquipeID"), EquipeID);
    }
    QList<ColaboradorReajuste> lista;
    QHash<qint64, int> indice;
    {
        QSqlQuery q = m_db.query(sql, p);
        while (q.next()) {
            ColaboradorReajuste c;
            c.ColaboradorID = q.value(0).toLongLong();
            c.Nome = q.value(1).toString();
            c.DataNascimento = Database::toDate(q.value(2));
            c.TituloID = q.value(3).toLongLong();
            c.TituloPlanoCarreiraID = q.value(4).toLongLong();
            if (!q.value(5).isNull())
                c.Cargo = q.value(5).toString();
            if (!q.value(6).isNull()) {
                c.Plano = q.value(6).toString();
                c.SalarioMaximo = Money::fromDatabase(q.value(7)).value_or(Money());
                c.Ordem = q.value(8).toInt();
            } else {
                c.TituloPlanoCarreiraID = 0; // a step of no title of the company is no step
            }
            if (c.Cargo == QLatin1String("-"))
                c.TituloID = 0;
            indice.insert(c.ColaboradorID, int(lista.size()));
            lista.append(c);
        }
    }

    // The open period (the newest, should there be two).
    {
        QSqlQuery q = m_db.query(QStringLiteral("select ColaboradorAdmissaoRescisaoID, ColaboradorID, Salario, Tipo, DataAdmissao "
                                                "from ColaboradorAdmissaoRescisao where EmpresaID = :EmpresaID and DataAdmissao is not null "
                                                "and DataRescisao is null order by ColaboradorAdmissaoRescisaoID"),
                                 {{QStringLiteral("EmpresaID"), m_empresa}});
        while (q.next()) {
            const auto it = indice.constFind(q.value(1).toLongLong());
            if (it == indice.cend())
                continue;
            ColaboradorReajuste& c = lista[*it];
            c.ColaboradorAdmissaoRescisaoID = q.value(0).toLongLong();
            c.Salario = Money::fromDatabase(q.value(2)).value_or(Money());
            c.Tipo = q.value(3).toString().trimmed();
            c.DataAdmissao = Database::toDate(q.value(4));
        }
    }

    // Adjustments by date and then key, so the last one read is the latest.
    const QDate umAnoAtras = hoje.addYears(-1).addDays(1);
    QHash<qint64, QDate> ultimaDeTodas;
    {
        QSqlQuery q = m_db.query(QStringLiteral("select ColaboradorID, ColaboradorAdmissaoRescisaoID, PorcentReajuste, Motivo, DataReajuste "
                                                "from ColaboradorReajuste where EmpresaID = :EmpresaID "
                                                "order by DataReajuste, ColaboradorReajusteID"),
                                 {{QStringLiteral("EmpresaID"), m_empresa}});
        while (q.next()) {
            const qint64 pessoa = q.value(0).toLongLong();
            const auto it = indice.constFind(pessoa);
            if (it == indice.cend())
                continue;
            ColaboradorReajuste& c = lista[*it];
            const QDate data = Database::toDate(q.value(4));
            ultimaDeTodas.insert(pessoa, data);
            if (q.value(1).toLongLong() != c.ColaboradorAdmissaoRescisaoID)
                continue;
            c.Reajustado = true;
            c.UltimoReajusteData = data;
            c.MotivoUltimo = q.value(3).toString().trimmed();
            if (data >= umAnoAtras && data <= hoje)
                c.Porcentagem = c.Porcentagem.value_or(Money()) + Money::fromDatabase(q.value(2)).value_or(Money());
        }
    }
    for (ColaboradorReajuste& c : lista)
        c.Tempo = c.Reajustado ? hoje.year() - ultimaDeTodas.value(c.ColaboradorID).year() : 0;

    // Team names, in alphabetical order.
    const QCollator ordem = collator();
    std::map<qint64, QStringList> equipes;
    {
        QSqlQuery q = m_db.query(QStringLiteral("select EM.ColaboradorID, E.Nome from EquipeMembro EM "
                                                "inner join Equipe E on E.EquipeID = EM.EquipeID "
                                                "where E.EmpresaID = :EmpresaID"),
                                 {{QStringLiteral("EmpresaID"), m_empresa}});
        while (q.next())
            equipes[q.value(0).toLongLong()].append(q.value(1).toString());
    }
    for (auto& [pessoa, nomes] : equipes) {
        const auto it = indice.constFind(pessoa);
        if (it == indice.cend())
            continue;
        if (nomes.size() > 1)
            std::sort(nomes.begin(), nomes.end(), [&](const QString& a, const QString& b) { return ordem.compare(a, b) < 0; });
        QStringList citados;
        for (const QString& n : nomes)
            citados << QLatin1Char('\'') + n + QLatin1Char('\'');
        lista[*it].Equipes = citados.join(QStringLiteral(", "));
    }

    // By name in Portuguese order: each name's collation key made once.
    std::vector<QCollatorSortKey> chaves;
    chaves.reserve(size_t(lista.size()));
    for (const ColaboradorReajuste& c : std::as_const(lista))
        chaves.push_back(ordem.sortKey(c.Nome));
    std::vector<int> posicao(size_t(lista.size()));
    for (size_t i = 0; i < posicao.size(); ++i)
        posicao[i] = int(i);
    std::stable_sort(posicao.begin(), posicao.end(), [&](int a, int b) { return chaves[size_t(a)].compare(chaves[size_t(b)]) < 0; });
    QList<ColaboradorReajuste> ordenada;
    ordenada.reserve(lista.size());
    for (int i : posicao)
        ordenada.append(std::move(lista[i]));
    return ordenada;
}

QList<QPair<qint64, QString>> ReajusteSalarial::Equipes()
{
    QList<QPair<qint64, QString>> out;
    for (const QSqlRecord& r : m_db.records(
             // Driven team by team, member by member: a join let the planner test every hired
             // person against every team (teams × people).
             QStringLiteral("select E.EquipeID, E.Nome from Equipe E where E.EmpresaID = :EmpresaID and exists "
                            "(select 1 from EquipeMembro EM where EM.EquipeID = E.EquipeID and exists "
                            "(select 1 from Colaborador C where C.ColaboradorID = EM.ColaboradorID and ")
                 + CondicaoSituacao(SituacaoColaborador::Contratados, {.porPessoa = true}) + QStringLiteral("))"),
             {{QStringLiteral("EmpresaID"), m_empresa}}))
        out.append({r.value(0).toLongLong(), r.value(1).toString()});
    const QCollator ordem = collator();
    std::sort(out.begin(), out.end(), [&](const auto& a, const auto& b) { return ordem.compare(a.second, b.second) < 0; });
    return out;
}

TotaisReajuste ReajusteSalarial::Simula(const QList<ColaboradorReajuste*>& linhas, Percentual porcentagem,
                                       MotivoReajuste motivo, OpcaoDissidio opcao)
{
    TotaisReajuste t;
    QHash<QPair<qint64, int>, std::optional<PlanoCarreira>> proximos;
    const QString codigo = CodigoMotivo(motivo);
    for (ColaboradorReajuste* c : linhas) {
        c->Simulado = false;
        c->Reajuste = Money();
        c->ValorReajuste = Money();
        c->SalarioNovo = Money();
        c->MotivoNovo.clear();
        c->NovoPlano = c->TituloPlanoCarreiraID;
        c->ProximoPlano = c->Plano;
        t.FolhaAnterior += c->Salario;

        Percentual p = porcentagem;
        if (motivo == MotivoReajuste::Dissidio && opcao == OpcaoDissidio::Diferenca)
            p -= c->Porcentagem.value_or(Money());
        // Nobody's salary goes down: a person already adjusted by as much has no difference.
        if (!c->Selecionado || p <= Money()) {
            t.FolhaNova += c->Salario;
            continue;
        }
        c->Simulado = true;
        c->Reajuste = p;
        c->ValorReajuste = c->Salario.scaled(p.units(), kCem);
        c->SalarioNovo = c->Salario + c->ValorReajuste;
        c->MotivoNovo = codigo;
        t.TotalReajuste += c->ValorReajuste;
        t.FolhaNova += c->SalarioNovo;

        if (motivo != MotivoReajuste::Dissidio && c->SalarioMaximo > Money()
            && SalarioMensal(c->SalarioNovo, c->Tipo) > c->SalarioMaximo && c->Ordem >= 2) {
            const QPair<qint64, int> chave{c->TituloID, c->Ordem};
            if (!proximos.contains(chave))
                proximos.insert(chave, ProximoPlanoCarreira(m_db, m_empresa, c->TituloID, c->Ordem));
            // A title without a higher step keeps the person where they are.
            if (const auto& proximo = proximos.value(chave)) {
                c->NovoPlano = proximo->TituloPlanoCarreiraID;
                c->ProximoPlano = proximo->Titulo;
            }
        }
    }
    return t;
}

void ReajusteSalarial::Aplica(const QList<const ColaboradorReajuste*>& linhas, Percentual porcentagem,
                              MotivoReajuste motivo, qint64 UsuarioID)
{
    platform::db::Transaction tx(m_db);
    const QDateTime agora = m_db.serverNow();
    for (const ColaboradorReajuste* c : linhas) {
        if (!c->Selecionado || !c->Simulado)
            continue;
        const int periodos = m_db.execute(
            QStringLiteral("update ColaboradorAdmissaoRescisao set Salario = :Salario where ColaboradorAdmissaoRescisaoID = :ID "
                           "and ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID and DataRescisao is null"),
            {{QStringLiteral("Salario"), c->SalarioNovo.toDatabase()},
             {QStringLiteral("ID"), c->ColaboradorAdmissaoRescisaoID},
             {QStringLiteral("ColaboradorID"), c->ColaboradorID},
             {QStringLiteral("EmpresaID"), m_empresa}});
        if (periodos != 1)
            throw platform::Error(QStringLiteral("Impossível aplicar o reajuste: o contrato de \"%1\" não está mais aberto."
                                                 "\r\rAtualize a lista e simule novamente.")
                                      .arg(c->Nome));
        m_db.insertReturningId(QStringLiteral("ColaboradorReajuste"), QStringLiteral("ColaboradorReajusteID"),
                               {{QStringLiteral("EmpresaID"), m_empresa},
                                {QStringLiteral("ColaboradorID"), c->ColaboradorID},
                                {QStringLiteral("ColaboradorAdmissaoRescisaoID"), c->ColaboradorAdmissaoRescisaoID},
                                {QStringLiteral("SalarioAnterior"), c->Salario.toDatabase()},
                                {QStringLiteral("PorcentReajuste"), c->Reajuste.toDatabase()},
                                {QStringLiteral("TipoAnterior"), c->Tipo},
                                {QStringLiteral("TipoPosterior"), c->Tipo},
                                {QStringLiteral("SalarioPosterior"), c->SalarioNovo.toDatabase()},
                                {QStringLiteral("Motivo"), c->MotivoNovo},
                                {QStringLiteral("DataReajuste"), Database::bindable(agora.date())},
                                {QStringLiteral("TituloIDDe"), ChaveOuNula(c->TituloID)},
                                {QStringLiteral("TituloIDPara"), ChaveOuNula(c->TituloID)},
                                {QStringLiteral("TituloPlanoCarreiraIDDe"), ChaveOuNula(c->TituloPlanoCarreiraID)},
                                {QStringLiteral("TituloPlanoCarreiraIDPara"), ChaveOuNula(c->NovoPlano)}});
        m_db.execute(QStringLiteral("update Colaborador set TituloPlanoCarreiraID = :Plano "
                                    "where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"),
                     {{QStringLiteral("Plano"), ChaveOuNula(c->NovoPlano)},
                      {QStringLiteral("ColaboradorID"), c->ColaboradorID},
                      {QStringLiteral("EmpresaID"), m_empresa}});
    }
    m_db.insertReturningId(QStringLiteral("ReajusteLog"), QStringLiteral("ReajusteLogID"),
                           {{QStringLiteral("EmpresaID"), m_empresa},
                            {QStringLiteral("UsuarioIDResp"), ChaveOuNula(UsuarioID)},
                            {QStringLiteral("DataReajuste"), Database::bindable(agora)},
                            {QStringLiteral("Porcentagem"), porcentagem.toDatabase()},
                            {QStringLiteral("TipoReajuste"), QString(CodigoMotivo(motivo))}});
    if (motivo == MotivoReajuste::Dissidio)
        ReajustaPlanosCarreira(porcentagem);
    tx.commit();
}

void ReajusteSalarial::ReajustaPlanosCarreira(Percentual porcentagem)
{
    platform::db::Transaction tx(m_db);
    const qint64 fator = kCem + porcentagem.units();
    for (const QSqlRecord& r : m_db.records(
             QStringLiteral("select tpc.TituloPlanoCarreiraID, tpc.SalarioInicio, tpc.SalarioFim, tpc.ReajusteMax "
                            "from TituloPlanoCarreira tpc inner join Titulo t on t.TituloID = tpc.TituloID "
                            "inner join Familia f on f.FamiliaID = t.FamiliaID where f.EmpresaID = :EmpresaID "
                            "order by tpc.TituloPlanoCarreiraID"),
             {{QStringLiteral("EmpresaID"), m_empresa}})) {
        const auto inicio = Money::fromDatabase(r.value(QStringLiteral("SalarioInicio")));
        const auto fim = Money::fromDatabase(r.value(QStringLiteral("SalarioFim")));
        const std::optional<Money> novoInicio = inicio ? std::optional(aoCentavo(*inicio, fator, kCem)) : std::nullopt;
        const std::optional<Money> novoFim = fim ? std::optional(aoCentavo(*fim, fator, kCem)) : std::nullopt;
        QVariant reajusteMax = r.value(QStringLiteral("ReajusteMax"));
        if (novoInicio && novoFim && *novoInicio > Money()) {
            const Money cem = Money::fromWhole(100);
            reajusteMax = (aoCentavo(cem, novoFim->units(), novoInicio->units()) - cem).toDecimalText().toDouble();
        }
        m_db.execute(QStringLiteral("update TituloPlanoCarreira set SalarioInicio = :Inicio, SalarioFim = :Fim, "
                                    "ReajusteMax = :ReajusteMax where TituloPlanoCarreiraID = :ID"),
                     {{QStringLiteral("Inicio"), novoInicio ? novoInicio->toDatabase() : Money::nullDatabaseValue()},
                      {QStringLiteral("Fim"), novoFim ? novoFim->toDatabase() : Money::nullDatabaseValue()},
                      {QStringLiteral("ReajusteMax"), reajusteMax},
                      {QStringLiteral("ID"), r.value(QStringLiteral("TituloPlanoCarreiraID"))}});
    }
    tx.commit();
}

UltimoDissidio ReajusteSalarial::MostraUltimoDissidio()
{
    UltimoDissidio u;
    const auto r = m_db.records(QStringLiteral("select R.DataReajuste, R.Porcentagem, U.Nome from ReajusteLog R "
                                               "left join Usuario U on U.UsuarioID = R.UsuarioIDResp "
                                               "and U.EmpresaID = R.EmpresaID "
                                               "where R.EmpresaID = :EmpresaID and R.TipoReajuste = :Tipo "
                                               "order by R.DataReajuste desc, R.ReajusteLogID desc LIMIT 1"),
                                {{QStringLiteral("EmpresaID"), m_empresa}, {QStringLiteral("Tipo"), QStringLiteral("D")}});
    if (r.isEmpty())
        return u;
    u.Existe = true;
    u.Data = Database::toDateTime(r.first().value(0));
    u.Porcentagem = Money::fromDatabase(r.first().value(1)).value_or(Money());
    u.Responsavel = r.first().value(2).toString();
    return u;
}

QByteArray ReajusteSalarial::Logotipo()
{
    return m_db.scalar(QStringLiteral("select Logotipo from Empresa where EmpresaID = :EmpresaID"),
                       {{QStringLiteral("EmpresaID"), m_empresa}})
        .toByteArray();
}

// ---- the single adjustment ------------------------------------------------------------------

ColaboradorReajusteIndividual LeColaboradorReajuste(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    const auto periodo = db.records(
        QStringLiteral("select C.Nome, C.TituloID, C.TituloPlanoCarreiraID, P.Salario, P.Tipo "
                       "from ColaboradorAdmissaoRescisao P inner join Colaborador C on C.ColaboradorID = P.ColaboradorID "
                       "where P.ColaboradorID = :ColaboradorID and P.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID "
                       "and P.DataRescisao is null order by P.ColaboradorAdmissaoRescisaoID desc LIMIT 1"),
        {{QStringLiteral("ColaboradorID"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (periodo.isEmpty())
        throw platform::Error(QStringLiteral("Impossível reajustar o salário: o colaborador não tem contrato aberto."));
    const QSqlRecord& p = periodo.first();
    ColaboradorReajusteIndividual c;
    c.Nome = p.value(QStringLiteral("Nome")).toString();
    c.TituloID = p.value(QStringLiteral("TituloID")).toLongLong();
    c.TituloPlanoCarreiraID = p.value(QStringLiteral("TituloPlanoCarreiraID")).toLongLong();
    c.Salario = Money::fromDatabase(p.value(QStringLiteral("Salario"))).value_or(Money());
    c.Tipo = p.value(QStringLiteral("Tipo")).toString().trimmed() == QLatin1String("M") ? QStringLiteral("M")
                                                                                        : QStringLiteral("H");
    return c;
}

std::optional<QString> NomeCargo(Database& db, qint64 EmpresaID, qint64 TituloID)
{
    const QVariant t = db.scalar(QStringLiteral("select Titulo from Titulo where TituloID = :t and EmpresaID = :EmpresaID"),
                                 {{QStringLiteral("t"), TituloID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (t.isNull())
        return std::nullopt;
    return t.toString();
}

QList<QPair<QString, qint64>> CargosReajuste(Database& db, qint64 EmpresaID)
{
    QList<QPair<QString, qint64>> cargos;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("select T.TituloID, T.Titulo from Titulo T inner join Familia F on F.FamiliaID = T.FamiliaID "
                            "where T.EmpresaID = :EmpresaID and COALESCE(T.Ocultar, 0) = 0 and COALESCE(F.flag_Exibir, 0) = 1"),
             {{QStringLiteral("EmpresaID"), EmpresaID}}))
        cargos.append({r.value(1).toString(), r.value(0).toLongLong()});
    QCollator ordem{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::sort(cargos.begin(), cargos.end(), [&](const auto& a, const auto& b) { return ordem.compare(a.first, b.first) < 0; });
    return cargos;
}

FaixaPlano FaixaPlanoCarreira(Money salario, const QString& tipo, const std::optional<Money>& inicio,
                              const std::optional<Money>& fim)
{
    const Money mensal = SalarioMensal(salario, tipo);
    if (inicio && mensal < *inicio)
        return FaixaPlano::Abaixo;
    if (fim && mensal > *fim)
        return FaixaPlano::Acima;
    return FaixaPlano::Dentro;
}

QString PerguntaFaixaPlano(FaixaPlano faixa, const QString& plano)
{
    if (faixa == FaixaPlano::Dentro)
        return {};
    return QStringLiteral("O salário informado é %1 da tabela do Plano de Carreira \"%2\".\r\rTem certeza que deseja continuar?")
        .arg(faixa == FaixaPlano::Abaixo ? QStringLiteral("abaixo") : QStringLiteral("acima"), plano);
}

qint64 PlanoSeguinte(Database& db, qint64 EmpresaID, qint64 TituloID, int Ordem, qint64 PlanoAtual)
{
    const auto proximo = ProximoPlanoCarreira(db, EmpresaID, TituloID, Ordem);
    return proximo ? proximo->TituloPlanoCarreiraID : PlanoAtual;
}

Money SalarioProposto(Money salario, const QString& tipoAtual, const QString& tipoNovo, Percentual porcentagem)
{
    const qint64 fator = kCem + porcentagem.units();
    const bool deHora = tipoAtual == QLatin1String("H");
    const bool paraHora = tipoNovo == QLatin1String("H");
    if (deHora && !paraHora)
        return aoCentavo(salario * HorasMes, fator, kCem);
    if (!deHora && paraHora)
        return aoCentavo(salario, fator, kCem * HorasMes);
    return aoCentavo(salario, fator, kCem);
}

Percentual PorcentagemDoSalario(Money salarioNovo, Money salario, const QString& tipoAtual, const QString& tipoNovo)
{
    if (salario.isZero())
        return Money();
    const bool deHora = tipoAtual == QLatin1String("H");
    const bool paraHora = tipoNovo == QLatin1String("H");
    qint64 numerador = salarioNovo.units();
    qint64 denominador = salario.units();
    if (deHora && !paraHora)
        denominador *= HorasMes;
    else if (!deHora && paraHora)
        numerador *= HorasMes;
    const Money cem = Money::fromWhole(100);
    return aoCentavo(cem, numerador, denominador) - cem;
}

IndicadorPlano IndicadorReajuste(Money salarioNovo, const QString& tipoNovo, bool temPlano, Money salarioFinal, int ordem,
                                 MotivoReajuste motivo)
{
    if (!temPlano || motivo == MotivoReajuste::Dissidio)
        return IndicadorPlano::Cinza;
    if (SalarioMensal(salarioNovo, tipoNovo) <= salarioFinal)
        return IndicadorPlano::Verde;
    return ordem == 1 ? IndicadorPlano::Azul : IndicadorPlano::Vermelho;
}

void AplicaReajusteIndividual(Database& db, qint64 EmpresaID, const ReajusteIndividual& r)
{
    platform::db::Transaction tx(db);
    const Params pessoa{{QStringLiteral("ColaboradorID"), r.ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}};
    const auto periodos = db.records(QStringLiteral("select ColaboradorAdmissaoRescisaoID, Salario, Tipo "
                                                    "from ColaboradorAdmissaoRescisao where ColaboradorID = :ColaboradorID "
                                                    "and EmpresaID = :EmpresaID and DataRescisao is null "
                                                    "order by ColaboradorAdmissaoRescisaoID desc LIMIT 1"),
                                     pessoa);
    const auto pessoas = db.records(QStringLiteral("select TituloID, TituloPlanoCarreiraID from Colaborador "
                                                   "where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"),
                                    pessoa);
    if (periodos.isEmpty() || pessoas.isEmpty())
        throw platform::Error(QStringLiteral("Impossível aplicar o reajuste: o colaborador não tem contrato aberto."));
    if (r.TipoNovo != QLatin1String("M") && r.TipoNovo != QLatin1String("H"))
        throw platform::Error(QStringLiteral("Tipo de salário desconhecido."));

    const qint64 periodo = periodos.first().value(0).toLongLong();
    const QVariant salarioAnterior = Money::fromDatabase(periodos.first().value(1)).value_or(Money()).toDatabase();
    const QString tipoAnterior = periodos.first().value(2).toString().trimmed();
    qint64 tituloDe = pessoas.first().value(0).toLongLong();
    qint64 planoDe = pessoas.first().value(1).toLongLong();
    if (tituloDe < 1)
        planoDe = 0;

    db.execute(QStringLiteral("update ColaboradorAdmissaoRescisao set Salario = :Salario, Tipo = :Tipo "
                              "where ColaboradorAdmissaoRescisaoID = :ID"),
               {{QStringLiteral("Salario"), r.SalarioNovo.rounded(2).toDatabase()},
                {QStringLiteral("Tipo"), r.TipoNovo},
                {QStringLiteral("ID"), periodo}});

    qint64 tituloPara = tituloDe;
    qint64 planoPara = planoDe;
    if (r.MudaCargo) {
        tituloPara = r.TituloIDPara;
        planoPara = r.TituloPlanoCarreiraIDPara;
        if (tituloPara > 0
            && db.scalar(QStringLiteral("select count(*) from Titulo where TituloID = :t and EmpresaID = :EmpresaID"),
                         {{QStringLiteral("t"), tituloPara}, {QStringLiteral("EmpresaID"), EmpresaID}})
                       .toInt()
                == 0)
            throw platform::Error(QStringLiteral("Impossível aplicar o reajuste: o cargo escolhido não é da empresa."));
        if (planoPara > 0) {
            const auto plano = LePlanoCarreira(db, EmpresaID, planoPara);
            if (!plano || plano->TituloID != tituloPara)
                throw platform::Error(QStringLiteral("Impossível aplicar o reajuste: o plano de carreira escolhido não é do cargo."));
        }
        db.execute(QStringLiteral("update Colaborador set TituloID = :Titulo, TituloPlanoCarreiraID = :Plano "
                                  "where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"),
                   {{QStringLiteral("Titulo"), ChaveOuNula(tituloPara)},
                    {QStringLiteral("Plano"), ChaveOuNula(planoPara)},
                    {QStringLiteral("ColaboradorID"), r.ColaboradorID},
                    {QStringLiteral("EmpresaID"), EmpresaID}});
    }

    db.insertReturningId(QStringLiteral("ColaboradorReajuste"), QStringLiteral("ColaboradorReajusteID"),
                         {{QStringLiteral("EmpresaID"), EmpresaID},
                          {QStringLiteral("ColaboradorID"), r.ColaboradorID},
                          {QStringLiteral("ColaboradorAdmissaoRescisaoID"), periodo},
                          {QStringLiteral("SalarioAnterior"), salarioAnterior},
                          {QStringLiteral("PorcentReajuste"), r.Porcentagem.rounded(2).toDatabase()},
                          {QStringLiteral("TipoAnterior"), tipoAnterior},
                          {QStringLiteral("TipoPosterior"), r.TipoNovo},
                          {QStringLiteral("SalarioPosterior"), r.SalarioNovo.rounded(2).toDatabase()},
                          {QStringLiteral("Motivo"), QString(CodigoMotivo(r.Motivo))},
                          {QStringLiteral("Obs"), r.Obs},
                          {QStringLiteral("DataReajuste"), Database::bindable(r.Data)},
                          {QStringLiteral("TituloIDDe"), ChaveOuNula(tituloDe)},
                          {QStringLiteral("TituloIDPara"), ChaveOuNula(tituloPara)},
                          {QStringLiteral("TituloPlanoCarreiraIDDe"), ChaveOuNula(planoDe)},
                          {QStringLiteral("TituloPlanoCarreiraIDPara"), ChaveOuNula(planoPara)}});
    tx.commit();
}
