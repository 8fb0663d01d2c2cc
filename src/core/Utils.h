#pragma once
// Shared routines that every subsystem calls: SQL value text, dates and periods in
// Portuguese, text checks and conversions, random and unique codes, password hashes.
// Free functions without state of their own (GeraCodigoUnico remembers its last code).
//
// Dates and times are read and written in the Brazilian formats ("dd/MM/yyyy",
// "dd/MM/yyyy hh:mm:ss") named here explicitly, never taken from the process locale.
// "Now" and "today" come from platform::sys::Clock (the local clock, pinned in tests).
// Errors (a text that is not a number, a CNPJ with a letter) are thrown as
// platform::Error for the caller to show.
#include "core/uConexao.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

class QLineEdit;
namespace platform::db {
class DataSet;
}

// ---- Datasets ------------------------------------------------------------------------
// Errors (a failed query, a missing parameter or field) pass to the caller, who shows
// them; a before-post refusal (platform::Abort) passes through GravaSeEditando silently.

// Closes the dataset, sets its parameter "EmpresaID" to the session company (dm->EmpresaID)
// and opens it: the standard way to open a list of the company's rows (the command must
// declare :EmpresaID). Throws platform::Error when the main data module does not exist.
void AbreDataSetEmpresa(platform::db::DataSet& DataSet);
// The same with a company given by the caller.
void AbreDataSetEmpresa(platform::db::DataSet& DataSet, qint64 EmpresaID);
// Closes and opens the dataset again; the connection reconnects by itself when it was lost.
void ReabreDataSetReconectando(platform::db::DataSet& DataSet);
// Closes the dataset, sets the integer parameter and opens it.
void AbreComParametroInteiro(const QString& NomeParametro, qint64 Valor, platform::db::DataSet& DataSet);
// Posts the dataset when it is open and being edited or inserted; nothing otherwise.
void GravaSeEditando(platform::db::DataSet& DataSet);
// When open: posts an edit in progress, then sends every pending change (no error limit).
// A failure is shown in a box "Aviso" and the changes stay pending for the next try;
// refusals handled by the dataset's onApplyError stay as it decided. True when
// everything was written (or the dataset is closed).
bool GravaEAplica(platform::db::DataSet& DataSet);
// Shows only the rows whose field Campo contains the text (as typed, blanks kept);
// a text of blanks only shows every row. The text is matched literally, never as a pattern.
void FiltraDataSetPorTexto(platform::db::DataSet& DataSet, const QString& Texto, const QString& Campo,
                           Qt::CaseSensitivity Sensibilidade = Qt::CaseInsensitive);
void FiltraDataSetPorTexto(platform::db::DataSet& DataSet, const QLineEdit* Edit, const QString& Campo,
                           Qt::CaseSensitivity Sensibilidade = Qt::CaseInsensitive);
// When both are open: shows only the detail rows whose Campo equals the master's current
// value of Campo, or none while that value is null or below 1. The value is taken now:
// call again after the master moves.
void FiltraDetalhePorMestre(const QString& Campo, const platform::db::DataSet& Mestre,
                            platform::db::DataSet& Detalhe);

// ---- SQL value text --------------------------------------------------------------

// The number as an SQL literal text with a decimal point, in single quotes:
// 1234.5 gives "'1234.5'", 0.5 gives "'0.5'", 1500 gives "'1500'".
// Statements never take values this way: every value goes to SQL as a bound parameter
// (platform::db::Params). This text is for the few places that show or log a value
// in that form.
QString ValorParaSQL(double Valor);

// ---- Brazilian date and time texts -------------------------------------------------

// "dd/MM/yyyy" and "dd/MM/yyyy hh:mm:ss"; an invalid value gives an empty text.
QString DataParaTexto(const QDate& Data);
QString DataHoraParaTexto(const QDateTime& DataHora);
// Reads "d/M/yyyy" (leading zeros optional, blanks around ignored); an invalid date
// when the text is not one.
QDate TextoParaData(const QString& Texto);
// Reads "d/M/yyyy", optionally followed by "h:mm" or "h:mm:ss"; invalid when not one.
QDateTime TextoParaDataHora(const QString& Texto);

// ---- Dates and periods -------------------------------------------------------------

// Whole days from Data1 to Data2 (fraction dropped), negative when Data1 is later:
// (15/03/2014 10:00, 14/03/2014 09:00) gives -1; 23 hours apart give 0.
// Wall-clock times: a daylight-saving change in between does not shift the count.
int RetornaDiasEntreDatas(const QDateTime& Data1, const QDateTime& Data2);
int RetornaDiasEntreDatas(const QDate& Data1, const QDate& Data2);

// Whole years from the birth date to today (local clock); 0 for a date of this year or later.
int RetornaIdade(const QDate& DataNascimento);
// The same rule with DataFinal in place of today.
int RetornaAnosEntreDatas(const QDate& DataInicial, const QDate& DataFinal);

// Days of the current month (local clock) that are neither Saturday nor Sunday;
// holidays are not considered. The overload counts the month of the given date.
int RetornaDiasUteisMes();
int RetornaDiasUteisMes(const QDate& DiaDoMes);

// True when the text is a date written day/month/year ("dd/MM/yyyy", zeros optional).
bool ValidaData(const QString& Texto);

// "Domingo", "Segunda-Feira", ... "Sábado".
QString RetornaDiaSemana(const QDate& Data);
// "Janeiro" ... "Dezembro" for 1 to 12; an empty text for any other number.
QString RetornaNomeMes(int Mes);
// "Segunda-Feira, 3 de Março de 2014".
QString RetornaDataPorExtenso(const QDate& Data);
// "40 Minutos", "0 Minuto", "1 Hora e 5 Minutos", "2 Horas e 5 Minutos"; seconds only
// carry into minutes.
QString RetornaHorasPorExtenso(int Horas, int Minutos, int Segundos);
// The span from DataInicio to DataFim: "2 Anos e 3 Meses", "1 Ano", "1 Mês", "0 Dia",
// "12 Dias"; remaining days are dropped once there are years or months.
QString RetornaPeriodoPorExtenso(const QDate& DataFim, const QDate& DataInicio);
// Time from Data to now (local clock) as "2 anos 3 meses  e 5 dias", each part only
// when its flag is set; a date in the future gives only days.
QString RetornaTempoDecorrido(const QDate& Data, bool MostraAnos, bool MostraMeses, bool MostraDias);

// ---- Texts and checks ----------------------------------------------------------------

// Replaces the letters of "àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ" by their plain forms ("Ação" gives
// "Acao"); every other character stays (è stays è).
QString RemoveAcentos(const QString& Texto);
// True when the text holds a letter of that set.
bool TemAcento(const QString& Texto);
// á Á ã Ã â Â à À é É ê Ê í Í ó Ó õ Õ ô Ô ú Ú ü Ü ç Ç to and from their HTML named
// references ("&aacute;" ...), letter case respected.
QString CodificaAcentosHTML(const QString& Texto);
QString DecodificaAcentosHTML(const QString& Texto);
// The text without any blank.
QString RemoveEspacos(const QString& Texto);
// Only the characters 0 to 9, in order.
QString SomenteDigitos(const QString& Texto);
// The text before the first blank; the whole text when it has none or begins with one.
QString RetornaPrimeiroNome(const QString& Nome);
// The last word (a part in double quotes counts as one word), or an empty text when
// that word is the first name (a name of one word).
QString RetornaSobrenome(const QString& Nome);
// True when the address is malformed: no "@" or "@" first; or, after the first "@",
// no "." or the first "." is the first or the last character of that part.
bool EmailInvalido(const QString& Email);
// The check digits of a CNPJ of 14 digits (punctuation removed by the caller). Any length
// other than 14 is false; a character that is not a digit throws platform::Error.
bool ValidaCNPJ(const QString& CNPJ);
// "RRGGBB" (hexadecimal, a leading "#" allowed) as a colour; throws platform::Error
// when the text is not six hexadecimal digits.
QColor CorHtmlParaTColor(const QString& Cor);
// MD5 of the UTF-8 bytes of the text, 32 lower-case hexadecimal digits. A digest for
// comparing texts the system writes itself; never used for passwords.
QString RetornaMD5(const QString& Texto);

// ---- Random and unique values ----------------------------------------------------------

// Tamanho characters drawn uniformly, from the system's secure random generator, from the
// pool "abcdefghijklmnopqrstuvxwy" (Minusculas) + "ABCDEFGHIJKLMNOPQRSTUVXWY" (Maiusculas)
// + "1234567890" (Digitos); the letter pools have no "z". No pool chosen gives an empty text.
QString GeraTextoAleatorio(int Tamanho, bool Minusculas, bool Maiusculas, bool Digitos);
// A uniform integer from 0 to 16,777,215 (a 24-bit colour), from the secure generator.
int GeraNumeroAleatorio();
// The local clock as days since 30/12/1899 with the time as fraction, times 100,000,000,
// truncated: 14 upper-case hexadecimal digits (zero-padded) or decimal digits. Codes of
// one run never repeat: a call within the same tick takes the next number up, so the
// caller never waits. For temporary file names and names of objects made at run time.
QString GeraCodigoUnico(bool Hexadecimal);

// ---- Passwords -----------------------------------------------------------------------------

// Argon2id hash (libsodium crypto_pwhash_str, interactive limits) of the password, blanks
// around it trimmed as every password screen does; a fresh random salt each time, so two
// hashes of one password differ. Letter case matters. The text is ASCII, at most 127
// characters (about 97 today): Usuario.Senha is 128 wide. Throws platform::Error when the
// hash cannot be made (out of memory).
QString CriptografaSenha(const QString& Texto);
// True when the typed password (trimmed) matches the stored hash; false for an empty or
// malformed stored text, which costs the same hash check as a wrong password (so does a
// login without user: pass an empty text). Every password check goes through here.
bool ConfereSenha(const QString& Digitada, const QString& Armazenada);
// How many full hash checks ConfereSenha has run in this process: a login that fails for any
// reason must have run exactly one, as a successful one does.
quint64 VerificacoesDeSenha();
// Largest text CriptografaSenha can return.
constexpr int TamanhoMaximoHashSenha = 127;
// The cost of the hashes CriptografaSenha makes (and the one ConfereSenha takes a stored
// hash's parameters against): libsodium's interactive limits, always, in the program. The
// test programs alone lower it to libsodium's least limits once at start, as they make
// thousands of hashes; nothing the program reads (setting, environment) can change it.
enum class CustoHashSenha { Interativo, MinimoDosTestes };
void DefineCustoHashSenha(CustoHashSenha Custo);
CustoHashSenha CustoHashSenhaAtual();
