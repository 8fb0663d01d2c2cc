#pragma once
// The words of the behavioural-profile method and the readings of an analysis: pure
// functions over numbers, one place for every text that describes a profile, so the
// employee record, the detailed summary, the compatibility report, the analysis screens
// and the team screens all say the same thing.
//
// Factor words (signs, relations, descriptive words, flexibility):
//   RetornaSinalFator(0) == "média"            RetornaRelacaoFatores(8, -3, "A", "C") == "A>C"
//   DescreveCooperativoProAtivo(5) == "Pró-Ativo"   DescreveGeneralistaEspecialista(2, 5) == "Travado"
//   DescreveFlexibilidade(-12, 12.0) == "-Menor Flexibilidade(12%)"
//
// Readings of one analysis (HistoricoAPR: ECP, ENS, ED, EDMAX, EDMIN and the factors):
//   LeituraEnergia(ECP, ENS)        "Baixo" … "Muito Alto"
//   LeituraMoral(ECP, ENS)          "Alto ( Normal Motivado )", "Equilibrado", "Baixo  ( Reversível mais fácil )" …
//   LeituraAproveitamento(EDMAX, EDMIN)
//   LeituraDecisao(ED)              "Objetivo", "Muito Subjetivo", … (DescreveObjetivoSubjetivo is the same words)
//   LeituraTravamento(A, R)         "Perfil Travado" / "Perfil Não Travado" / "Perfil Próximo de Travar"
// The employee record shows two of them a little differently (VarianteLeitura::Ficha):
// the low morale begins with " Baixo " and the decision words carry the prefix "@ ".
//
// Per factor of an analysis against one ideal option (person value p, ideal value i):
//   SituacaoFator(p, i)                   "OK" / "Não Compatível"
//   IntensidadeFator('A', p, i)           "Normal" / "Muito Intenso" / "Pouca Intensidade" / "Nulo"
//   CalcularIntensidade(p, i)             " - II: (+3X)"
//   IndiceFator('A', p, i, IF_A)          the index text the report prints beside the factor word
//
// Texts are joined exactly as the method writes them ("Baixo " + " ( Reversível mais fácil )"
// keeps its two blanks). Nothing here reads the database or can fail.
#include <QString>
#include <QStringView>

namespace PalavrasPerfil {
// Words other code compares with; the functions below return these.
inline constexpr QStringView Media = u"média";
inline constexpr QStringView Variavel = u"variável";
inline constexpr QStringView OK = u"OK";
inline constexpr QStringView NaoCompativel = u"Não Compatível";
inline constexpr QStringView Normal = u"Normal";
inline constexpr QStringView MuitoIntenso = u"Muito Intenso";
inline constexpr QStringView PoucaIntensidade = u"Pouca Intensidade";
inline constexpr QStringView Nulo = u"Nulo";
inline constexpr QStringView Travado = u"Travado";
inline constexpr QStringView Fundamental = u"Fundamental";
} // namespace PalavrasPerfil

// Where a reading is shown: the reports and the detailed summary, or the employee record's
// list of analyses (its low morale and decision words are written a little differently).
enum class VarianteLeitura { Relatorio, Ficha };

// ---- Factor words ----------------------------------------------------------------------

// "+" for 1 and above, "-" for a negative value, "média" for 0.
QString RetornaSinalFator(int Valor);
// Prefixo + ">" / "<" / "=" + Sufixo by the order of the two values ("A>C").
QString RetornaRelacaoFatores(int Valor1, int Valor2, const QString& Prefixo, const QString& Sufixo);

// Factor A: "Pró-Ativo" (> 0), "Cooperativo" (< 0), "Cooperativo & Pró-Ativo" (0).
QString DescreveCooperativoProAtivo(int Valor);
// Factor C: "Persuasivo", "Analítico", "Persuasivo & Analítico".
QString DescrevePersuasivoAnalitico(int Valor);
// Factor E: "Paciente", "Ágil", "Paciente & Ágil".
QString DescrevePacienteAgil(int Valor);
// Factor R: "Planejamento", "Inovador", "Planejamento & Inovador".
QString DescrevePlanejamentoInovador(int Valor);
// Pair A, C (orientation): "Resultados" (first greater), "Pessoas", "Resultados & Pessoas".
QString DescreveResultadosPessoas(int Primeiro, int Segundo);
// Pair E, R (follow-up): "Livre", "Preocupado", "Livre & Preocupado".
QString DescreveLivrePreocupado(int Primeiro, int Segundo);
// Pair A, R (style): "Travado" when the two are at most 3 apart, else "Generalista" or
// "Especialista" by their order.
QString DescreveGeneralistaEspecialista(int Primeiro, int Segundo);
// ED: "Objetivo" (1 to 20), "Muito Objetivo" (above 20), "Subjetivo" (−1 to −20),
// "Muito Subjetivo" (below −20), empty for 0.
QString DescreveObjetivoSubjetivo(int Valor);
// The flexibility text of a factor, p = |IndiceFlexibilidade|: "-Inflexível (Rígido e sem
// escolha)" when the value is not 0 and equals p; "-Muito Flexível(50%)" for value and p 0;
// "-Menor Flexibilidade(p%)" for p from 1 to 20, "-Maior Flexibilidade(p%)" from 21 to 40
// (p as its shortest decimal text with a comma, "35,5"); empty otherwise.
QString DescreveFlexibilidade(int ValorFator, double IndiceFlexibilidade);

// ---- The person's words of the compatibility report --------------------------------------
// (these differ from the Descreve… words above where two factors are equal)

// A > C "Resultados", A < C "Pessoas", equal: empty.
QString PalavraOrientacao(int A, int C);
// A > R "Generalista", A < R "Especialista", equal "Travado".
QString PalavraEstilo(int A, int R);
// E > R "Livre", E < R "Preocupado", equal: empty.
QString PalavraFollowUp(int E, int R);
// "OK" when the person's word equals the ideal profile's word exactly, else "Não Compatível".
QString ComparaPalavraIdeal(const QString& PalavraPessoa, const QString& PalavraIdeal);

// ---- Readings of an analysis -----------------------------------------------------------------

// By S = ECP + ENS: 0–46 "Baixo", 47–86 "Médio", 87–106 "Alto", 107–184 "Muito Alto",
// empty outside 0–184.
QString LeituraEnergia(int ECP, int ENS);
// By D = ECP − ENS: above 0 "Alto " and the band of D; 0 "Equilibrado"; below 0 "Baixo "
// (" Baixo " on the employee record) and the band of |D|.
QString LeituraMoral(int ECP, int ENS, VarianteLeitura Variante = VarianteLeitura::Relatorio);
// By G = EDMAX − |EDMIN|: above 0 "Sobrecarregado " and the band of G; 0 "Equilibrado";
// below 0 "Sub-Aproveitado " and the band of |G|.
QString LeituraAproveitamento(int EDMAX, int EDMIN);
// DescreveObjetivoSubjetivo of ED, with the prefix "@ " on the employee record.
QString LeituraDecisao(int ED, VarianteLeitura Variante = VarianteLeitura::Relatorio);
// A = R "Perfil Travado"; A and R more than 3 apart "Perfil Não Travado"; else
// "Perfil Próximo de Travar".
QString LeituraTravamento(int A, int R);

// ---- One factor of the person against one ideal option ---------------------------------------

// "OK" when both are on the same side (zero counts as positive), else "Não Compatível".
QString SituacaoFator(int Pessoa, int Ideal);
// On the same side: |p| − |i| at least the factor's threshold (4 for A and C, 3 for E and R)
// "Muito Intenso", |i| − |p| at least the threshold "Pouca Intensidade", else "Normal";
// on different sides "Nulo". Fator is the letter A, C, E or R (either case).
QString IntensidadeFator(QChar Fator, int Pessoa, int Ideal);
// The intensity index text " - II: (+nX)" / " - II: (nX)" with n = |p| − |i| for two
// values on the same side (for mixed signs p − i when i ≥ 0, p + i when i < 0).
QString CalcularIntensidade(int Pessoa, int Ideal);
// The index text printed beside the factor word: empty for "OK" and "Normal", the intensity
// index for "OK" otherwise, DescreveFlexibilidade of the person's value and the analysis'
// flexibility index of the factor for "Não Compatível".
QString IndiceFator(QChar Fator, int Pessoa, int Ideal, double IndiceFlexibilidade);
// True when either type word of the factor is exactly "Fundamental" (case and blanks count:
// the report's mark, unlike the score's trimmed, lower-cased reading of the words).
bool FatorFundamental(const QString& TipoNeg, const QString& TipoPos);
